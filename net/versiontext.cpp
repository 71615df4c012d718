/*
 * Joins the numbers without padding, so 1, 10 and 3 give "1103".
 */
#include <paginox/versiontext.h>

namespace paginox {

QString versionText(int major, int minor, int bug) {
    return QString::number(major) + QString::number(minor) + QString::number(bug);
}

} // namespace paginox
