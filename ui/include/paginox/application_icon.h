#pragma once

#include <QIcon>

namespace paginox {

// The application icon in every size the build drew, from the resources folder; an empty icon
// when there is none.
QIcon applicationIcon();

} // namespace paginox
