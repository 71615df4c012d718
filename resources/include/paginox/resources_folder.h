#pragma once

#include <QDir>
#include <QString>

#include <optional>

namespace paginox {

// The program's resources folder: the bundle's Contents/Resources on macOS; elsewhere a
// "resources" folder beside the executable, or else the one in the installed data folder.
// Needs the application object, which knows the executable's folder.
std::optional<QDir> resourcesFolder();

// The file name of a picture's twice-as-large variant, for high-DPI screens: "name@2x.tif".
QString twiceAsLarge(const QString& pictureFileName);

} // namespace paginox
