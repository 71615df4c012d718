#pragma once

#include <QString>

namespace paginox {

// Tells the user what the update endpoint answered. Exactly "true" shows the update notice
// window (the open one, brought to the front, if there is one); exactly "false" says that the
// latest version is in use; any other reply, an empty one included, says that the check
// failed. Nothing is trimmed before the comparison.
void showUpdateOutcome(const QString& reply);

} // namespace paginox
