#pragma once

#include <QString>

namespace paginox {

// The version as the check service knows it: the three numbers in decimal, one after another
// with no separator (1.2.0 gives "120", 2.0.10 gives "2010").
QString versionText(int major, int minor, int bug);

} // namespace paginox
