/*
 * Names the colour spaces and models of print facts, and clears values that no real picture, page
 * or document could have. A value set aside leaves a line in ignored, so that it can be told from
 * one that was absent from the start. printFactsOf builds facts from a packet's details and puts
 * them through the same check; facts that also hold pages or a bleed have those checked too.
 */
#include <paginox/print_facts.h>
#include <paginox/xmp_details.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace paginox {

namespace {

std::string number(double value) {
    if (std::isnan(value))
        return "NaN";
    char text[32];
    // Six significant digits, without trailing zeros: 72.0 gives 72, and 1234567 gives
    // 1.23457e+06.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

bool possiblePpi(const std::optional<double>& ppi) {
    // An absent value passes. NaN fails both comparisons and so counts as impossible, as it does
    // for page sides and bleeds below.
    return !ppi || (*ppi > 0 && *ppi <= greatestPpi);
}

void setAsidePpi(std::optional<double>& ppi, const char* which, const PlacedPicture& picture,
                 std::vector<std::string>& ignored) {
    if (possiblePpi(ppi))
        return;
    // Built before the reset, as it quotes the value.
    ignored.push_back("picture " + picture.item + ": " + which + " resolution " + number(*ppi) +
                      " ppi ignored, as no picture has it");
    ppi.reset();
}

bool possibleSide(double side) {
    return side > 0 && side <= greatestPageSide;
}

bool possibleBleed(double side) {
    // Unlike a page side, a bleed may be 0.
    return side >= 0 && side <= greatestBleed;
}

} // namespace

std::string_view nameOf(PictureSpace space) {
    switch (space) {
    case PictureSpace::Rgb:
        return "RGB";
    case PictureSpace::Cmyk:
        return "CMYK";
    case PictureSpace::Greyscale:
        return "Grayscale";
    case PictureSpace::Lab:
        return "LAB";
    case PictureSpace::BlackAndWhite:
        return "BlackAndWhite";
    case PictureSpace::Unknown:
    case PictureSpace::Other:
        break;
    }
    return "";
}

std::string_view nameOf(ColourModel model) {
    switch (model) {
    case ColourModel::Process:
        return "process";
    case ColourModel::Spot:
        return "spot";
    case ColourModel::Registration:
        return "registration";
    case ColourModel::MixedInk:
        break;
    }
    return "mixedInk";
}

PictureSpace pictureSpaceOf(std::string_view recorded) {
    // IDML writes "$ID/#Links_RGB", INX "rc_RGB"; the name follows the last '_'.
    const std::size_t underscore = recorded.rfind('_');
    // "rc_CMYK" gives "CMYK". A name without an underscore is taken whole, and one that ends in an
    // underscore leaves nothing, which is Unknown rather than Other.
    const std::string_view name =
        underscore == std::string_view::npos ? recorded : recorded.substr(underscore + 1);
    if (name.empty())
        return PictureSpace::Unknown;
    if (name == "RGB")
        return PictureSpace::Rgb;
    if (name == "CMYK")
        return PictureSpace::Cmyk;
    if (name == "Grayscale" || name == "Gray")
        return PictureSpace::Greyscale;
    if (name == "LAB" || name == "Lab")
        return PictureSpace::Lab;
    if (name == "Black and White" || name == "BlackAndWhite" || name == "Bitmap")
        return PictureSpace::BlackAndWhite;
    return PictureSpace::Other;
}

void setAsideImpossibleValues(PrintFacts& facts) {
    if (facts.pictures)
        for (PlacedPicture& picture : *facts.pictures) {
            setAsidePpi(picture.effectivePpi, "effective", picture, facts.ignored);
            setAsidePpi(picture.actualPpi, "actual", picture, facts.ignored);
        }
    if (facts.pages) {
        auto& pages = *facts.pages;
        const auto impossible = [](const PageSize& page) {
            return !possibleSide(page.width) || !possibleSide(page.height);
        };
        // Noted in a pass of its own, before remove_if moves the pages about. The list may end up
        // empty but stays present.
        for (const PageSize& page : pages)
            if (impossible(page))
                facts.ignored.push_back("page " + page.page + ": size " + number(page.width) +
                                        " × " + number(page.height) +
                                        " pt ignored, as no page has it");
        pages.erase(std::remove_if(pages.begin(), pages.end(), impossible), pages.end());
    }
    if (facts.bleed) {
        const Bleed& bleed = *facts.bleed;
        // One impossible side drops the whole bleed, and only the first such side is noted.
        for (const double side : {bleed.top, bleed.bottom, bleed.inside, bleed.outside})
            if (!possibleBleed(side)) {
                facts.ignored.push_back("bleed " + number(side) +
                                        " pt ignored, as no document has it");
                facts.bleed.reset();
                break;
            }
    }
}

PrintFacts printFactsOf(const XmpDetails& xmp) {
    PrintFacts facts;
    facts.colours = xmp.colorants;
    facts.pictures = xmp.ingredients;
    setAsideImpossibleValues(facts);
    return facts;
}

} // namespace paginox
