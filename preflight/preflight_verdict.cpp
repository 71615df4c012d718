/*
 * Compares a file's print facts with a profile. Six checks run in a fixed order and share one
 * verdict, to which they add findings or their own name as unknown. A missing fact makes a check
 * unknown instead of failing it, while a check switched off returns before it looks at the facts.
 * Once all have run, the findings are sorted by severity and counted.
 */
#include <paginox/preflight_verdict.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace paginox {

namespace {

// Page sizes closer than this are the same (InDesign rounds to a thousandth of a point).
constexpr double samePageSide = 0.5;

// Rounding also decides the bleed check: 8.5 points are 2.9986 mm, which becomes 3 and so meets a
// minimum of 3.
double hundredths(double value) {
    return std::round(value * 100) / 100;
}

std::string sizeText(const PageSize& page) {
    char text[64];
    // %g drops trailing zeros, so a page of 595.276 by 841.89 points reads "210 × 297".
    std::snprintf(text, sizeof text, "%g × %g", hundredths(millimetres(page.width)),
                  hundredths(millimetres(page.height)));
    return text;
}

bool sameSize(const PageSize& one, const PageSize& other) {
    return std::abs(one.width - other.width) < samePageSide &&
           std::abs(one.height - other.height) < samePageSide;
}

// Sizes by the nearest whole point, so that many pages are told apart in little time.
std::pair<long, long> sizeKey(const PageSize& page) {
    return {std::lround(page.width), std::lround(page.height)};
}

// Takes both spellings of Lab, as the space of a used colour is text here and not an enumerator.
bool isRgbOrLab(std::string_view space) {
    return space == "RGB" || space == "LAB" || space == "Lab";
}

// Serves for one verdict only: verdict() moves the result out. It keeps references to the facts
// and the profile, so both must outlive it.
class Judging {
public:
    Judging(const PrintFacts& facts, const PrintProfile& profile)
        : facts_(facts), profile_(profile) {}

    PreflightVerdict verdict() {
        resolution();
        pictureColour();
        colour();
        spotInks();
        bleed();
        pageSizes();
        // The sort must be stable, as it only puts errors before the rest; within each group the
        // order in which the checks ran has to survive.
        std::stable_sort(verdict_.findings.begin(), verdict_.findings.end(),
                         [](const PreflightFinding& one, const PreflightFinding& other) {
                             return one.severity == Severity::Error &&
                                    other.severity != Severity::Error;
                         });
        // Checks set to Off add nothing, so a finding that is no error is a warning.
        for (const PreflightFinding& finding : verdict_.findings)
            ++(finding.severity == Severity::Error ? verdict_.errors : verdict_.warnings);
        return std::move(verdict_);
    }

private:
    void add(PreflightFinding finding) { verdict_.findings.push_back(std::move(finding)); }
    void unknown(PreflightCheck check) { verdict_.unknown.push_back(check); }

    void resolution() {
        // No list at all means unknown, whereas an empty list passes the check.
        if (!facts_.pictures)
            return unknown(PreflightCheck::Resolution);
        bool allKnown = true;
        for (const PlacedPicture& picture : *facts_.pictures) {
            if (!picture.hasPixels || picture.onPasteboard)
                continue;
            // One picture without a known resolution does not stop the others from being judged,
            // so this check can have findings and be listed as unknown too.
            if (!picture.effectivePpi) {
                allKnown = false;
                continue;
            }
            const double ppi = *picture.effectivePpi;
            const double wanted = picture.space == PictureSpace::BlackAndWhite
                                      ? profile_.minLineArtPpi
                                      : profile_.minPpi;
            // The error limit goes first, so the worse finding wins. With the default profile a
            // colour picture at 120 ppi is an error against 150, one at 200 a warning against 300,
            // and one at exactly 300 passes.
            if (ppi < profile_.errorPpi)
                add({PreflightCheck::Resolution, Severity::Error, picture.page, picture.item, ppi,
                     profile_.errorPpi});
            else if (ppi < wanted)
                add({PreflightCheck::Resolution, Severity::Warning, picture.page, picture.item, ppi,
                     wanted});
        }
        if (!allKnown)
            unknown(PreflightCheck::Resolution);
    }

    void pictureColour() {
        if (profile_.rgb == Severity::Off)
            return;
        if (!facts_.pictures)
            return unknown(PreflightCheck::PictureColour);
        bool allKnown = true;
        for (const PlacedPicture& picture : *facts_.pictures) {
            if (picture.onPasteboard)
                continue;
            // Pictures without pixels are judged here too when their space is known; an unknown
            // space leaves the check open only for a picture that has pixels.
            if (picture.space == PictureSpace::Rgb || picture.space == PictureSpace::Lab)
                add({PreflightCheck::PictureColour, profile_.rgb, picture.page, picture.item,
                     std::string(nameOf(picture.space)), std::string("CMYK")});
            else if (picture.space == PictureSpace::Unknown && picture.hasPixels)
                allKnown = false;
        }
        if (!allKnown)
            unknown(PreflightCheck::PictureColour);
    }

    void colour() {
        if (profile_.rgb == Severity::Off)
            return;
        if (!facts_.colours)
            return unknown(PreflightCheck::Colour);
        for (const UsedColour& colour : *facts_.colours)
            if (isRgbOrLab(colour.space))
                add({PreflightCheck::Colour, profile_.rgb, std::nullopt, colour.name,
                     colour.space == "RGB" ? "RGB" : "LAB", std::string("CMYK")});
    }

    void spotInks() {
        if (!facts_.colours)
            return unknown(PreflightCheck::SpotInks);
        std::string names;
        int inks = 0;
        for (const UsedColour& colour : *facts_.colours)
            if (colour.model == ColourModel::Spot) {
                // The counter is tested before it grows, so the first name gets no comma in front.
                names += (inks++ ? ", " : "") + colour.name;
            }
        // One finding covers all the inks: with a maximum of 2, two inks pass and three are
        // reported together by name.
        if (inks > profile_.maxSpotInks)
            add({PreflightCheck::SpotInks, Severity::Warning, std::nullopt, names, double(inks),
                 double(profile_.maxSpotInks)});
    }

    void bleed() {
        if (!facts_.bleed)
            return unknown(PreflightCheck::Bleed);
        const Bleed& bleed = *facts_.bleed;
        const double least = hundredths(
            millimetres(std::min({bleed.top, bleed.bottom, bleed.inside, bleed.outside})));
        if (least < profile_.minBleedMm)
            add({PreflightCheck::Bleed, Severity::Warning, std::nullopt, "", least,
                 profile_.minBleedMm});
    }

    void pageSizes() {
        if (profile_.mixedPageSizes == Severity::Off)
            return;
        // An empty list counts as unknown too, since the first page is the measure for the others.
        if (!facts_.pages || facts_.pages->empty())
            return unknown(PreflightCheck::PageSizes);
        const std::vector<PageSize>& pages = *facts_.pages;
        // Starting with the first page's key keeps its own size from being reported.
        std::set<std::pair<long, long>> sizes{sizeKey(pages.front())};
        for (const PageSize& page : pages) {
            // Both tests are needed. Widths of 595.4 and 595.6 round to different keys yet are the
            // same size, which sameSize catches; the set then lets through only the first page of
            // each further rounded size.
            if (sameSize(page, pages.front()) || !sizes.insert(sizeKey(page)).second)
                continue;
            add({PreflightCheck::PageSizes, profile_.mixedPageSizes, page.page, "", sizeText(page),
                 sizeText(pages.front())});
        }
    }

    const PrintFacts& facts_;
    const PrintProfile& profile_;
    PreflightVerdict verdict_;
};

} // namespace

std::string_view nameOf(PreflightCheck check) {
    switch (check) {
    case PreflightCheck::Resolution:
        return "resolution";
    case PreflightCheck::PictureColour:
        return "pictureColour";
    case PreflightCheck::Colour:
        return "colour";
    case PreflightCheck::SpotInks:
        return "spotInks";
    case PreflightCheck::Bleed:
        return "bleed";
    case PreflightCheck::PageSizes:
        return "pageSizes";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

PreflightVerdict judge(const PrintFacts& facts, const PrintProfile& profile) {
    return Judging(facts, profile).verdict();
}

} // namespace paginox
