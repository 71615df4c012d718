/*
 * Reads and writes the settings of a PrintProfile by name, one key at a time. setProfileValue
 * picks the field for a key and hands it to setNumber or setSeverity, which check the value's type
 * and range before they touch the field. An empty result means the value was taken; otherwise the
 * text says why not, and the profile stays as it was. profileValue goes the other way and gives
 * severities as the same words that setSeverity accepts.
 */
#include <paginox/print_profile.h>

#include <paginox/print_facts.h>

#include <cmath>

namespace paginox {

namespace {

// Matches exactly: "Error" or an empty name gives nothing, which setSeverity turns into its
// message.
std::optional<Severity> severityNamed(std::string_view name) {
    if (name == "error")
        return Severity::Error;
    if (name == "warning")
        return Severity::Warning;
    if (name == "off")
        return Severity::Off;
    return std::nullopt;
}

std::string quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

// A number between least and most; why not, or nothing.
std::optional<std::string> setNumber(double& setting, std::string_view key,
                                     const ProfileValue& value, double least, double most,
                                     bool whole = false) {
    const double* number = std::get_if<double>(&value);
    if (!number)
        return quoted(key) + " must be a number";
    // The finite check comes first because a NaN compares false with both bounds and would
    // otherwise pass.
    if (!std::isfinite(*number) || *number < least || *number > most ||
        (whole && std::floor(*number) != *number)) {
        char range[96];
        // For maxSpotInks, 2.5 gives: "maxSpotInks" must be a whole number from 0 to 1000.
        std::snprintf(range, sizeof range, "%s from %g to %g",
                      whole ? "a whole number" : "a number", least, most);
        return quoted(key) + " must be " + range;
    }
    setting = *number;
    return std::nullopt;
}

std::optional<std::string> setSeverity(Severity& setting, std::string_view key,
                                       const ProfileValue& value) {
    const std::string* name = std::get_if<std::string>(&value);
    // A number in place of a word ends in the same message as an unknown word.
    const auto severity = name ? severityNamed(*name) : std::nullopt;
    if (!severity)
        return quoted(key) + " must be \"error\", \"warning\" or \"off\"";
    setting = *severity;
    return std::nullopt;
}

} // namespace

std::string_view nameOf(Severity severity) {
    switch (severity) {
    case Severity::Off:
        return "off";
    case Severity::Warning:
        return "warning";
    case Severity::Error:
        return "error";
    }
    // Reached only by a value that none of the cases names.
    return "off";
}

std::optional<std::string> setProfileValue(PrintProfile& profile, std::string_view key,
                                           const ProfileValue& value) {
    if (key == "minPpi")
        return setNumber(profile.minPpi, key, value, 0, greatestPpi);
    if (key == "errorPpi")
        return setNumber(profile.errorPpi, key, value, 0, greatestPpi);
    if (key == "minLineArtPpi")
        return setNumber(profile.minLineArtPpi, key, value, 0, greatestPpi);
    if (key == "rgb")
        return setSeverity(profile.rgb, key, value);
    if (key == "maxSpotInks") {
        // setNumber writes to a double, so the count goes through a local one and reaches the
        // profile only once it is known to be whole and in range.
        double inks = profile.maxSpotInks;
        if (auto reason = setNumber(inks, key, value, 0, 1000, true))
            return reason;
        profile.maxSpotInks = int(inks);
        return std::nullopt;
    }
    if (key == "minBleedMm")
        return setNumber(profile.minBleedMm, key, value, 0, millimetresOfGreatestBleed);
    if (key == "mixedPageSizes")
        return setSeverity(profile.mixedPageSizes, key, value);
    return "unknown setting " + quoted(key);
}

ProfileValue profileValue(const PrintProfile& profile, std::string_view key) {
    if (key == "minPpi")
        return profile.minPpi;
    if (key == "errorPpi")
        return profile.errorPpi;
    if (key == "minLineArtPpi")
        return profile.minLineArtPpi;
    if (key == "rgb")
        return std::string(nameOf(profile.rgb));
    if (key == "maxSpotInks")
        return double(profile.maxSpotInks);
    if (key == "minBleedMm")
        return profile.minBleedMm;
    if (key == "mixedPageSizes")
        return std::string(nameOf(profile.mixedPageSizes));
    // An unknown key gives an empty string, not a failure.
    return std::string();
}

} // namespace paginox
