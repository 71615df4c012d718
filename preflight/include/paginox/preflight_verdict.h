#pragma once

#include <paginox/print_facts.h>
#include <paginox/print_profile.h>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace paginox {

enum class PreflightCheck { Resolution, PictureColour, Colour, SpotInks, Bleed, PageSizes };

inline constexpr PreflightCheck preflightChecks[] = {
    PreflightCheck::Resolution, PreflightCheck::PictureColour, PreflightCheck::Colour,
    PreflightCheck::SpotInks,   PreflightCheck::Bleed,         PreflightCheck::PageSizes};

// The check's name in JSON, CSV and the profile: "resolution", "pictureColour", "colour",
// "spotInks", "bleed", "pageSizes".
std::string_view nameOf(PreflightCheck check);

// A value a finding reports: a number (ppi, millimetres, a count) or a text (a colour space,
// a page size "210 × 297"); nothing where there is none.
using FindingValue = std::variant<std::monostate, double, std::string>;

struct PreflightFinding {
    PreflightCheck check = PreflightCheck::Resolution;
    Severity severity = Severity::Warning;
    std::optional<std::string> page; // the page's name
    std::string item;                // a picture's or colour's name; the spot inks' names
    FindingValue value;              // what the file has
    FindingValue limit;              // what the profile asks
};

// The verdict on one file: its findings, errors first, then in the order of the checks.
struct PreflightVerdict {
    int errors = 0;
    int warnings = 0;
    // The checks that could not be made, as the file does not record what they need.
    std::vector<PreflightCheck> unknown;
    std::vector<PreflightFinding> findings;
};

// Judges the facts against the profile. Resolution, picture colour: the pictures with pixels
// that are not on the pasteboard (the lesser of the horizontal and vertical effective ppi; black
// and white against minLineArtPpi). Colour: the colours used in RGB or LAB. Spot inks: the spot
// colours used. Bleed: the least of the four sides, in millimetres. Page sizes: each page whose
// size differs from the first page's (one finding per size).
PreflightVerdict judge(const PrintFacts& facts, const PrintProfile& profile);

// Millimetres of points.
inline double millimetres(double points) {
    return points * 25.4 / 72;
}

} // namespace paginox
