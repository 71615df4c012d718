#pragma once

#include <QSize>

class QWidget;

namespace paginox {

// The largest size a window of the program opens at: the available area of the window's
// screen, less room for the frame and title bar the window manager adds around it.
QSize largestWindowSize(const QWidget* window);

} // namespace paginox
