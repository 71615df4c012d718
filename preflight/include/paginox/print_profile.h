#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace paginox {

// How much a finding weighs; Off leaves the check out.
enum class Severity { Off, Warning, Error };

// The print profile a job is checked against. The defaults are a print shop's usual ones;
// a person changes them in the preferences or with a profile file.
struct PrintProfile {
    double minPpi = 300;              // colour and greyscale pictures: a warning below
    double errorPpi = 150;            // an error below
    double minLineArtPpi = 1200;      // black-and-white pictures: a warning below
    Severity rgb = Severity::Warning; // RGB and LAB pictures and colours
    int maxSpotInks = 2;              // a warning past this many
    double minBleedMm = 3;            // a warning below
    Severity mixedPageSizes = Severity::Warning;
};

// The profile's settings by the names a profile file and the settings file use: "minPpi",
// "errorPpi", "minLineArtPpi", "rgb", "maxSpotInks", "minBleedMm", "mixedPageSizes".
inline constexpr std::string_view profileKeys[] = {
    "minPpi", "errorPpi", "minLineArtPpi", "rgb", "maxSpotInks", "minBleedMm", "mixedPageSizes"};

// A setting's value as a file writes it: a number, or "error", "warning" or "off".
using ProfileValue = std::variant<double, std::string>;

// Sets one setting; why it cannot be set (an unknown key, a value of the wrong kind or out of
// range), in English, or nothing.
std::optional<std::string> setProfileValue(PrintProfile& profile, std::string_view key,
                                           const ProfileValue& value);

// The setting's value, as setProfileValue takes it.
ProfileValue profileValue(const PrintProfile& profile, std::string_view key);

std::string_view nameOf(Severity severity); // "off", "warning", "error"

} // namespace paginox
