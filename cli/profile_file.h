#pragma once

#include <paginox/print_profile.h>

#include <string>
#include <variant>

namespace paginox {

// A --profile file: a JSON object with any of the profile's settings (profileKeys), the others
// keeping their defaults. What is wrong with it (it cannot be read, is no JSON object, has an
// unknown key or a wrong value), naming the file and the line.
struct ProfileFileError {
    std::string message;
};
std::variant<PrintProfile, ProfileFileError> readProfileFile(const std::string& path);

} // namespace paginox
