#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace paginox {

// What a file records of how it will print: its placed pictures, the colours it uses and its
// pages. Facts only, as the sender's InDesign wrote them; the verdict is the print profile's
// (preflight/). A list that is absent is not recorded by the file: unknown, never empty.

// A picture's colour space, as the links panel names it.
enum class PictureSpace { Unknown, Rgb, Cmyk, Greyscale, Lab, BlackAndWhite, Other };

struct PlacedPicture {
    std::string item; // the linked file's name, else the element's own id
    std::string link; // as recorded, e.g. "file:/Users/a/photo.jpg"; empty when not linked
    std::string kind; // e.g. "JPEG", "PDF", "EPS", as recorded
    // Pixels have a resolution; PDF, EPS, imported pages, PICT and WMF elements do not.
    bool hasPixels = true;
    // The name of the page the picture lies on (as the pages panel shows it); absent on the
    // pasteboard, in a story, or where it is not recorded.
    std::optional<std::string> page;
    // Off every page of its spread: it does not print, and the verdict leaves it out.
    bool onPasteboard = false;
    // Pixels per inch, the lesser of the horizontal and vertical; absent when not recorded.
    // Effective: at the size it is placed; actual: the picture's own.
    std::optional<double> effectivePpi;
    std::optional<double> actualPpi;
    PictureSpace space = PictureSpace::Unknown;
    std::string spaceAsRecorded;
};

enum class ColourModel { Process, Spot, Registration, MixedInk };

// A colour the file uses (a document: a swatch of its XMP's colorants).
struct UsedColour {
    std::string name;
    ColourModel model = ColourModel::Process;
    std::string space; // "CMYK", "RGB", "LAB", as recorded
};

struct PageSize {
    std::string page; // the page's name
    double width = 0; // points
    double height = 0;
};

// Points, as the document's preferences write them.
struct Bleed {
    double top = 0;
    double bottom = 0;
    double inside = 0; // or left, without facing pages
    double outside = 0;
};

enum class PrintSource {
    File, // the file itself
    Twin, // pictures and pages from the IDML export of the same document beside it
};

struct PrintFacts {
    std::optional<std::vector<PlacedPicture>> pictures;
    std::optional<std::vector<UsedColour>> colours;
    std::optional<std::vector<PageSize>> pages;
    std::optional<Bleed> bleed;
    std::optional<bool> facingPages;
    PrintSource source = PrintSource::File;
    // With a twin: the twin was exported from another save of the document than this one.
    bool twinOfAnotherSave = false;
    // The twin's file name, when its facts are taken.
    std::string twin;
    // Values left out as no InDesign file holds them (a negative resolution, a page a
    // kilometre wide), each with the reason, in English.
    std::vector<std::string> ignored;
};

// The words JSON and the windows use: "RGB", "CMYK", "Grayscale", "LAB", "BlackAndWhite"
// (empty for Unknown and Other, whose words are as recorded); "process", "spot",
// "registration", "mixedInk".
std::string_view nameOf(PictureSpace space);
std::string_view nameOf(ColourModel model);

// The space a picture's recorded colour space names ("$ID/#Links_RGB", INX's "rc_RGB").
PictureSpace pictureSpaceOf(std::string_view recorded);

// Takes out the values no InDesign file holds (see the bounds below), noting each in ignored.
void setAsideImpossibleValues(PrintFacts& facts);

// Bounds past which a recorded value is taken as hostile rather than read.
inline constexpr double greatestPpi = 100000;
inline constexpr double greatestPageSide = 15552; // points: InDesign's largest page, 5.4864 m
inline constexpr double greatestBleed = 432;      // points: InDesign's largest bleed, 6 inches
inline constexpr double millimetresOfGreatestBleed = 152.4;
inline constexpr std::size_t mostPrintItems = 100000; // pictures, colours or pages kept

} // namespace paginox
