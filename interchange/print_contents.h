#pragma once

#include "xml_stream.h"

#include <paginox/print_facts.h>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace paginox {

// The part of an interchange file being streamed, which decides what its elements tell.
enum class PrintPart {
    Graphic,     // an IDML package's Resources/Graphic.xml: the colours defined
    Preferences, // Resources/Preferences.xml: the page size, bleed and facing pages
    Styles,      // Resources/Styles.xml: colours named
    Spread,      // Spreads/*.xml: pages, placed pictures, colours named
    MasterSpread,
    Story, // Stories/*.xml: anchored pictures (of no known page), colours named
    Whole, // a snippet, InCopy story or INX file: all of it in one part
};

// The print facts of an interchange file (see PrintFacts), gathered as its parts stream by:
// pictures from <Image>, <PDF>, <EPS>, <ImportedPage>, <PICT>, <WMF>, <SVG> (IDML, snippets) and
// <imag> (INX); colours from <Color> where a part names them (in an attribute,
// FillColor="Color/Blue", or in a property, <RuleAboveColor>Color/Blue</RuleAboveColor>); pages
// from <Page> in spreads; bleed and facing pages from <DocumentPreference>. facts() resolves what
// was gathered.
class PrintContents : public XmlEvents {
public:
    void elementStarted(std::string_view name, const char** attributes) override;
    void elementEnded(std::string_view name) override;
    void text(std::string_view text) override;

    PrintPart part = PrintPart::Whole;
    // The part's stream, stopped once the part has told all that is read of it (Preferences.xml,
    // half of which follows its DocumentPreference); none to read the part whole.
    XmlStream* stream = nullptr;

    PrintFacts facts() const;

private:
    using Matrix = std::array<double, 6>; // a b c d tx ty, as ItemTransform writes it
    struct Box {
        double left, top, right, bottom;
        bool empty = true;
    };
    struct Open { // an element with a transform, as it stands open
        Matrix toSpread;
        Box box; // of the path points directly in it, in the spread's coordinates
    };
    struct PlacedOnPage {
        PlacedPicture picture;
        int spread = -1; // index into spreadPages_; -1 when in no spread
        std::optional<std::pair<double, double>> centre;
    };
    struct SpreadPage {
        std::string name;
        Box box;
    };

    // Counts a placed element open; the picture added for it, or none past the most kept.
    PlacedOnPage* newPicture();
    void pictureStarted(std::string_view name, const char** attributes);
    void inxPictureStarted(const char** attributes);
    void colourDefined(std::string_view name, const char** attributes);
    void coloursNamed(const char** attributes);
    void pageStarted(const char** attributes);
    void preferencesRead(const char** attributes);
    bool inSpread() const { return part == PrintPart::Spread || part == PrintPart::MasterSpread; }

    std::vector<PlacedOnPage> pictures_;
    int placedDepth_ = 0;

    std::map<std::string, UsedColour, std::less<>> defined_;
    std::map<std::string, std::vector<std::string>, std::less<>> madeOf_; // tints, gradients
    std::string gradient_;                                                // the open <Gradient>
    std::set<std::string, std::less<>> named_;
    bool coloursSeen_ = false;
    // The text of an open property that names a colour, <RuleAboveColor>Color/Blue<.
    std::optional<std::string> colourText_;

    std::vector<Open> open_; // elements open in a spread, each with its transform
    std::vector<int> depthOfOpen_;
    int depth_ = 0;
    std::vector<std::vector<SpreadPage>> spreadPages_;
    std::string masterName_;
    std::vector<PageSize> pages_;
    std::optional<Bleed> bleed_;
    std::optional<bool> facingPages_;
    std::optional<PageSize> documentPage_;
};

} // namespace paginox
