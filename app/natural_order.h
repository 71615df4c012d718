#pragma once

#include <QString>

namespace paginox {

// Compares texts as people read them: runs of digits by their value ("CS5.5" before "CS6",
// "8.0.0.370" before "13.0.0.125", "page 2" before "page 10"), other characters ignoring case.
// Negative, zero or positive as a is before, level with or after b.
int naturalCompare(const QString& a, const QString& b);

} // namespace paginox
