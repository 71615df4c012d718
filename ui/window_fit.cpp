#include <paginox/window_fit.h>

#include <QScreen>
#include <QWidget>

namespace paginox {

QSize largestWindowSize(const QWidget* window) {
    // The frame is not known before the window is shown; a tenth of the screen holds any
    // common title bar.
    return window->screen()->availableGeometry().size() * 9 / 10;
}

} // namespace paginox
