#pragma once

#include <paginox/print_profile.h>

namespace paginox {

// The print profile kept in the settings file, the defaults for what it does not hold (or holds
// wrongly).
PrintProfile savedProfile();
void saveProfile(const PrintProfile& profile);

} // namespace paginox
