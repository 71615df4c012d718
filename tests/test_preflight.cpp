// The print facts of a job's files and the verdict of the print profile on them: IDML packages
// built from their known layout, documents with their XMP, twins, the real files, hostile ones.
#include "document_builder.h"
#include "interchange_builder.h"
#include "object_document.h"
#include "xmp_fixture.h"

#include <paginox/file_reading.h>
#include <paginox/preflight_file.h>
#include <paginox/preflight_verdict.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace paginox {
namespace {

namespace fs = std::filesystem;
using testing::designmapOf;
using testing::idmlMimetype;
using testing::PackageEntry;
using testing::TemporaryDirectory;
using testing::writePackage;

// The folder of sample documents and packages, given by the build as a macro.
const fs::path realFiles = PAGINOX_REAL_INTERCHANGE;

// Wraps a body in the root element of a package part: "Spread" gives idPkg:Spread. The body goes
// in unescaped, so callers must pass well-formed XML.
std::string xmlPart(const std::string& root, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<idPkg:" + root +
           " xmlns:idPkg=\"http://ns.adobe.com/AdobeInDesign/idml/1.0/packaging\" "
           "DOMVersion=\"20.0\">" +
           body + "</idPkg:" + root + ">";
}

// The Self value, "Color/" and the name, is what fills, strokes and tints refer to. The ColorValue
// is the same whatever the space, so the tests turn on the model and the space, not on the ink
// amounts.
std::string colour(const std::string& name, const std::string& model, const std::string& space) {
    return "<Color Self=\"Color/" + name + "\" Model=\"" + model + "\" Space=\"" + space +
           "\" ColorValue=\"0 0 0 100\" Name=\"" + name + "\"/>";
}

// A page of the given size in points, placed at x in its spread.
std::string page(const std::string& name, double width, double height, double x) {
    // The bounds run top, left, bottom, right, which is why the height comes before the width. The
    // last two numbers of the transform move the page: an A4 page at x -600 spans -600 to -4.724,
    // and its top lies at -400.
    return "<Page Self=\"p" + name + "\" Name=\"" + name + "\" GeometricBounds=\"0 0 " +
           std::to_string(height) + " " + std::to_string(width) + "\" ItemTransform=\"1 0 0 1 " +
           std::to_string(x) + " -400\"/>";
}

// A frame from (left, top) to (right, bottom) in spread coordinates, holding a picture.
std::string framedPicture(double left, double top, double right, double bottom,
                          const std::string& picture) {
    const auto point = [](double x, double y) {
        return "<PathPointType Anchor=\"" + std::to_string(x) + " " + std::to_string(y) + "\"/>";
    };
    // The corners go round the frame from the top left by way of the bottom left. The transform is
    // the identity, so the anchors are already spread coordinates.
    return "<Rectangle Self=\"r\" ItemTransform=\"1 0 0 1 0 0\"><Properties><PathGeometry>"
           "<GeometryPathType><PathPointArray>" +
           point(left, top) + point(left, bottom) + point(right, bottom) + point(right, top) +
           "</PathPointArray></GeometryPathType></PathGeometry></Properties>" + picture +
           "</Rectangle>";
}

// The resolution is passed as text so that tests can write values such as "-300" or "1e300"
// unchanged. It is used for both axes and for both the actual and the effective resolution.
std::string image(const std::string& file, const std::string& ppi, const std::string& space) {
    // The picture is scaled by 0.5, yet the tests expect the recorded effective value: 150 stays
    // 150 and is not worked out again from the transform.
    return "<Image Self=\"i" + file + "\" Space=\"$ID/#Links_" + space + "\" ActualPpi=\"" + ppi +
           " " + ppi + "\" EffectivePpi=\"" + ppi + " " + ppi +
           "\" ImageTypeName=\"$ID/JPEG\" ItemTransform=\"0.5 0 0 0.5 0 0\">"
           "<Link Self=\"l\" LinkResourceURI=\"file:/Volumes/Job/Links/" +
           file + "\"/></Image>";
}

// The variable parts of a package. An empty preferences, spread or story leaves its file out of
// the package altogether, which is how a test gets facts that cannot be known.
struct Package {
    std::string graphic = xmlPart("Graphic", colour("Black", "Process", "CMYK"));
    std::string preferences;
    std::string spread;
    std::string story;
    // Applies to Resources/Graphic.xml alone.
    bool stored = false; // else deflated
};

fs::path writeIdml(const fs::path& folder, const Package& parts,
                   const std::string& name = "job.idml") {
    // The mimetype entry comes first and is stored uncompressed, as packages of this kind require;
    // the third field of an entry is that flag.
    std::vector<PackageEntry> entries{{"mimetype", idmlMimetype, true},
                                      {"designmap.xml", designmapOf("20.0(62)")},
                                      {"Resources/Graphic.xml", parts.graphic, parts.stored}};
    if (!parts.preferences.empty())
        entries.push_back({"Resources/Preferences.xml", parts.preferences});
    if (!parts.spread.empty())
        entries.push_back({"Spreads/Spread_u1.xml", parts.spread});
    if (!parts.story.empty())
        entries.push_back({"Stories/Story_u2.xml", parts.story});
    const fs::path path = folder / name;
    writePackage(path, entries);
    return path;
}

std::string preferences(double bleed, bool facing) {
    const std::string side = std::to_string(bleed);
    return xmlPart("Preferences", "<DocumentPreference PageWidth=\"595.276\" PageHeight=\"841.89\" "
                                  "DocumentBleedTopOffset=\"" +
                                      side + "\" DocumentBleedBottomOffset=\"" + side +
                                      "\" DocumentBleedInsideOrLeftOffset=\"" + side +
                                      "\" DocumentBleedOutsideOrRightOffset=\"" + side +
                                      "\" FacingPages=\"" + (facing ? "true" : "false") + "\"/>");
}

// The job of the facts: an A4 page with a 150-ppi RGB picture, a Letter page with a
// 72-ppi greyscale one, a spot colour used and one only defined, an RGB colour used in a
// story and a spot colour in a paragraph rule's property there, no bleed.
Package printJob() {
    Package job;
    // PANTONE 300 C is defined here and used nowhere. Cream is reached only through its tint, so
    // the reader has to follow BaseColor to find it.
    job.graphic = xmlPart(
        "Graphic", colour("Black", "Process", "CMYK") + colour("PANTONE 185 C", "Spot", "CMYK") +
                       colour("PANTONE 300 C", "Spot", "CMYK") +
                       colour("Reflex Blue", "Spot", "CMYK") + colour("Web Red", "Process", "RGB") +
                       colour("Cream", "Process", "LAB") +
                       "<Tint Self=\"Tint/Cream 50\" BaseColor=\"Color/Cream\"/>");
    job.preferences = preferences(0, false);
    // Page 1 spans x from -600 to -4.724 and page 2 from 0 to 612, so the frame from -500 to -100
    // belongs to the first and the one from 100 to 400 to the second.
    job.spread = xmlPart(
        "Spread", "<Spread Self=\"u1\" ItemTransform=\"1 0 0 1 0 0\">" +
                      page("1", 595.276, 841.89, -600) + page("2", 612, 792, 0) +
                      framedPicture(-500, -300, -100, 0, image("photo.jpg", "150", "RGB")) +
                      framedPicture(100, -300, 400, 0, image("scan.tif", "72", "Grayscale")) +
                      "<Rectangle Self=\"r2\" FillColor=\"Color/PANTONE 185 C\" "
                      "StrokeColor=\"Tint/Cream 50\"/></Spread>");
    // Web Red is named in an attribute, Reflex Blue in the text of a property element; a reader
    // that looked at attributes alone would miss the second.
    job.story = xmlPart("Story", "<Story Self=\"u2\"><CharacterStyleRange "
                                 "FillColor=\"Color/Web Red\"/><ParagraphStyleRange><Properties>"
                                 "<RuleAboveColor type=\"object\">Color/Reflex Blue"
                                 "</RuleAboveColor></Properties></ParagraphStyleRange></Story>");
    return job;
}

// When reading fails, the reason is recorded first; std::get then throws on the variant that holds
// a failure, which ends the test. Tests can therefore use the result without checking it.
PrintFacts printFactsOf(const fs::path& path) {
    PrintFactsOutcome outcome = readPrintFacts(path);
    if (auto* failure = std::get_if<InspectionFailure>(&outcome))
        ADD_FAILURE() << failure->reason;
    return std::get<PrintFacts>(outcome);
}

// One finding as a test expects it. A page left as nullopt means that the finding concerns the job
// and not a place in it, as with colours and bleed.
struct Expected {
    PreflightCheck check;
    Severity severity;
    std::optional<std::string> page;
    std::string item;
    FindingValue value;
    FindingValue limit;
};

void expectFindings(const PreflightVerdict& verdict, const std::vector<Expected>& expected) {
    // The sizes must agree before the loop indexes both lists. The assertion leaves only this
    // helper, so the calling test goes on with its remaining checks.
    ASSERT_EQ(verdict.findings.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PreflightFinding& found = verdict.findings[i];
        // Names the check and the item in each failure message of this round, since the
        // comparisons themselves would not tell which finding was meant.
        SCOPED_TRACE(std::string(nameOf(expected[i].check)) + " " + expected[i].item);
        EXPECT_EQ(found.check, expected[i].check);
        EXPECT_EQ(found.severity, expected[i].severity);
        EXPECT_EQ(found.page, expected[i].page);
        EXPECT_EQ(found.item, expected[i].item);
        EXPECT_EQ(found.value, expected[i].value);
        EXPECT_EQ(found.limit, expected[i].limit);
    }
}

TEST(PreflightOfIdml, findsEachFactOfThePackageWithItsSeverityErrorsFirst) {
    TemporaryDirectory folder;
    const PrintFacts facts = printFactsOf(writeIdml(folder.path(), printJob()));

    ASSERT_TRUE(facts.pictures);
    ASSERT_EQ(facts.pictures->size(), 2u);
    const PlacedPicture& photo = facts.pictures->front();
    EXPECT_EQ(photo.item, "photo.jpg");
    EXPECT_EQ(photo.link, "file:/Volumes/Job/Links/photo.jpg");
    EXPECT_EQ(photo.kind, "JPEG");
    EXPECT_EQ(photo.page, "1");
    EXPECT_EQ(photo.effectivePpi, 150);
    EXPECT_EQ(photo.space, PictureSpace::Rgb);
    EXPECT_EQ(facts.pictures->back().page, "2");

    // Defined is not used: PANTONE 300 C is only defined; a tint uses its base colour.
    ASSERT_TRUE(facts.colours);
    std::vector<std::string> used;
    for (const UsedColour& colour : *facts.colours)
        used.push_back(colour.name);
    // The order in which used colours are found is not part of what is tested, so they are sorted
    // before the comparison.
    std::sort(used.begin(), used.end());
    EXPECT_EQ(used, (std::vector<std::string>{"Cream", "PANTONE 185 C", "Reflex Blue", "Web Red"}));
    ASSERT_TRUE(facts.pages);
    EXPECT_EQ(facts.pages->size(), 2u);
    EXPECT_EQ(facts.facingPages, false);

    const PreflightVerdict verdict = judge(facts, PrintProfile{});
    // The order counts: errors come before warnings, whatever their check. The scan's 72 ppi is
    // under the error limit of 150; the photo's 150 is not under it but is under 300, so it only
    // warns. Greyscale raises no colour finding. The two spot inks in use do not exceed the
    // default limit of two. The Letter page is given in millimetres: 612 / 72 × 25.4 = 215.9.
    expectFindings(
        verdict,
        {{PreflightCheck::Resolution, Severity::Error, "2", "scan.tif", 72.0, 150.0},
         {PreflightCheck::Resolution, Severity::Warning, "1", "photo.jpg", 150.0, 300.0},
         {PreflightCheck::PictureColour, Severity::Warning, "1", "photo.jpg", "RGB", "CMYK"},
         {PreflightCheck::Colour, Severity::Warning, std::nullopt, "Cream", "LAB", "CMYK"},
         {PreflightCheck::Colour, Severity::Warning, std::nullopt, "Web Red", "RGB", "CMYK"},
         {PreflightCheck::Bleed, Severity::Warning, std::nullopt, "", 0.0, 3.0},
         {PreflightCheck::PageSizes, Severity::Warning, "2", "", "215.9 × 279.4", "210 × 297"}});
    EXPECT_EQ(verdict.errors, 1);
    EXPECT_EQ(verdict.warnings, 6);
    EXPECT_TRUE(verdict.unknown.empty());
}

TEST(PreflightOfIdml, aProfileDecidesTheVerdictOnTheSameFacts) {
    TemporaryDirectory folder;
    const PrintFacts facts = printFactsOf(writeIdml(folder.path(), printJob()));
    PrintProfile lenient;
    // The call returns something that tests false when the value was taken, so each assertion
    // stops the test at a refused key or value instead of judging with a half-changed profile.
    ASSERT_FALSE(setProfileValue(lenient, "minPpi", 150.0));
    ASSERT_FALSE(setProfileValue(lenient, "errorPpi", 72.0));
    ASSERT_FALSE(setProfileValue(lenient, "rgb", std::string("off")));
    ASSERT_FALSE(setProfileValue(lenient, "maxSpotInks", 0.0));
    ASSERT_FALSE(setProfileValue(lenient, "minBleedMm", 0.0));
    ASSERT_FALSE(setProfileValue(lenient, "mixedPageSizes", std::string("error")));
    // Limits are met by equality: the photo at 150 ppi raises nothing, and the scan at 72 is not
    // under the error limit of 72, so it warns against 150. A bleed of 0 satisfies a minimum of 0,
    // while two spot inks exceed a limit of 0. Turning "rgb" off silences the LAB colour Cream as
    // well.
    expectFindings(
        judge(facts, lenient),
        {{PreflightCheck::PageSizes, Severity::Error, "2", "", "215.9 × 279.4", "210 × 297"},
         {PreflightCheck::Resolution, Severity::Warning, "2", "scan.tif", 72.0, 150.0},
         {PreflightCheck::SpotInks, Severity::Warning, std::nullopt, "PANTONE 185 C, Reflex Blue",
          2.0, 0.0}});
}

TEST(PreflightOfIdml, blackAndWhitePicturesAreHeldToTheLineArtResolution) {
    TemporaryDirectory folder;
    Package job;
    job.preferences = preferences(9, true);
    // At 600 ppi the picture would pass the 300 asked of ordinary pictures, so the finding can
    // come only from the separate limit of 1200.
    job.spread = xmlPart(
        "Spread", "<Spread Self=\"u1\">" + page("1", 595, 842, -300) +
                      framedPicture(-200, -300, 0, 0, image("line.tif", "600", "Black and White")) +
                      "</Spread>");
    expectFindings(
        judge(printFactsOf(writeIdml(folder.path(), job)), PrintProfile{}),
        {{PreflightCheck::Resolution, Severity::Warning, "1", "line.tif", 600.0, 1200.0}});
}

TEST(PreflightOfIdml, picturesOnThePasteboardOrWithoutPixelsAreNotJudged) {
    TemporaryDirectory folder;
    Package job;
    job.preferences = preferences(9, true);
    // The page ends at x 295 and the frame begins at 900. At 20 ppi the picture would be an error
    // if it were judged. The second frame holds a placed PDF that records no resolution.
    job.spread =
        xmlPart("Spread", "<Spread Self=\"u1\">" + page("1", 595, 842, -300) +
                              framedPicture(900, -300, 1000, 0, image("aside.jpg", "20", "RGB")) +
                              "<Rectangle Self=\"r\"><PDF Self=\"f\" ImageTypeName=\"$ID/PDF\"/>"
                              "</Rectangle></Spread>");
    const PrintFacts facts = printFactsOf(writeIdml(folder.path(), job));
    ASSERT_EQ(facts.pictures->size(), 2u);
    EXPECT_TRUE(facts.pictures->front().onPasteboard);
    EXPECT_FALSE(facts.pictures->back().hasPixels);
    // Such pictures leave no gap either: the checks on pictures are not listed as unknown because
    // of them.
    const PreflightVerdict verdict = judge(facts, PrintProfile{});
    EXPECT_TRUE(verdict.findings.empty());
    EXPECT_TRUE(verdict.unknown.empty());
}

TEST(PreflightOfInx, readsThePicturesInItsOwnSpellingAndLeavesTheRestUnknown) {
    TemporaryDirectory folder;
    const fs::path inx = folder.path() / "job.inx";
    // The picture has no frame geometry and the file no pages, colours or bleed, so only the
    // checks on pictures can be answered.
    testing::writeFile(inx, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<?aid style=\"33\" type=\"document\" DOMVersion=\"6.0\" "
                            "readerVersion=\"5.0\" featureSet=\"513\" product=\"6.0(352)\" ?>\n"
                            "<docu><sprd><rect><imag Self=\"rc_u1d\" clsp=\"rc_RGB\" "
                            "Appi=\"rx_2_D_300_D_300\" Eppi=\"rx_2_D_909_D_120\"/></rect>"
                            "</sprd></docu>");
    const PrintFacts facts = printFactsOf(inx);
    ASSERT_TRUE(facts.pictures);
    ASSERT_EQ(facts.pictures->size(), 1u);
    // The two axes differ, 909 and 120, and the lower one counts, since it is the one that shows
    // in print.
    EXPECT_EQ(facts.pictures->front().effectivePpi, 120);
    EXPECT_EQ(facts.pictures->front().actualPpi, 300);
    EXPECT_EQ(facts.pictures->front().space, PictureSpace::Rgb);
    const PreflightVerdict verdict = judge(facts, PrintProfile{});
    // The one error is the resolution: 120 is under 150.
    EXPECT_EQ(verdict.errors, 1);
    // PictureColour is not in the list, because the picture's space was read.
    EXPECT_EQ(verdict.unknown,
              (std::vector<PreflightCheck>{PreflightCheck::Colour, PreflightCheck::SpotInks,
                                           PreflightCheck::Bleed, PreflightCheck::PageSizes}));
}

TEST(PreflightOfHostileFiles, absurdNumbersAreSetAsideWithAReason) {
    TemporaryDirectory folder;
    Package job;
    job.preferences = preferences(-5, false);
    // Each item breaks in its own way: a page 1e12 points wide, a negative resolution, one far too
    // large, and a group whose transform starts with nan. The picture in that group has a sound
    // resolution but no usable position.
    job.spread = xmlPart(
        "Spread", "<Spread Self=\"u1\">" + page("1", 595, 842, -300) + page("2", 1e12, 842, 0) +
                      framedPicture(-200, -300, 0, 0, image("minus.jpg", "-300", "CMYK")) +
                      framedPicture(-200, -300, 0, 0, image("huge.jpg", "1e300", "CMYK")) +
                      "<Group Self=\"g\" ItemTransform=\"nan 0 0 1 0 0\">" +
                      framedPicture(-200, -300, 0, 0, image("lost.jpg", "50", "CMYK")) +
                      "</Group></Spread>");
    const PrintFacts facts = printFactsOf(writeIdml(folder.path(), job));
    EXPECT_EQ(facts.ignored.size(), 6u); // two pictures' two resolutions, a page, the bleed
    ASSERT_EQ(facts.pages->size(), 1u);
    EXPECT_FALSE(facts.bleed);
    // A frame placed by a transform that is no number is on no known page, and still judged.
    EXPECT_FALSE(facts.pictures->back().page);
    EXPECT_FALSE(facts.pictures->back().onPasteboard);
    const PreflightVerdict verdict = judge(facts, PrintProfile{});
    expectFindings(verdict, {{PreflightCheck::Resolution, Severity::Error, std::nullopt, "lost.jpg",
                              50.0, 150.0}});
    // Resolution is both judged and unknown: lost.jpg gives a finding, while the other two
    // pictures have no usable value left. PageSizes stays known, as one page remains.
    EXPECT_EQ(verdict.unknown,
              (std::vector<PreflightCheck>{PreflightCheck::Resolution, PreflightCheck::Bleed}));
}

TEST(PreflightOfHostileFiles, aMillionColoursAreReadInBoundedMemory) {
    TemporaryDirectory folder;
    Package job;
    std::string colours;
    std::string uses;
    // About 53 bytes for each colour make a part of some 53 MB.
    for (int i = 0; i < 1000000; ++i)
        colours += "<Color Self=\"Color/" + std::to_string(i) + "\" Model=\"Spot\" Space=\"RGB\"/>";
    // The colours in use are the first thousand defined, well within the 100000 that are read, so
    // the cap costs none of them.
    for (int i = 0; i < 1000; ++i)
        uses += "<Oval FillColor=\"Color/" + std::to_string(i) + "\"/>";
    job.graphic = xmlPart("Graphic", colours);
    job.stored = true;
    job.spread = xmlPart("Spread", "<Spread Self=\"u1\">" + uses + "</Spread>");
    const PrintFacts facts = printFactsOf(writeIdml(folder.path(), job));
    ASSERT_TRUE(facts.colours);
    EXPECT_EQ(facts.colours->size(), 1000u);
    // One line stands for the 900000 colours left out; a line for each would itself grow with the
    // input.
    EXPECT_EQ(facts.ignored, (std::vector<std::string>{"colours past the first 100000 not read"}));
    const PreflightVerdict verdict = judge(facts, PrintProfile{});
    // The thousand spot inks make a single finding together: 1000 + 1.
    EXPECT_EQ(verdict.warnings, 1001); // each RGB colour, and the spot inks past two
}

// A packet whose colorants are the given swatches (name, mode, type) and whose ingredients are
// placed files at the given resolution.
std::string colorantPacket(const std::string& format,
                           const std::vector<std::array<std::string, 3>>& swatches,
                           const std::vector<std::pair<std::string, std::string>>& placed) {
    std::string colorants;
    // Each swatch is read in the order name, mode, type, as in {"PANTONE 871 C", "CMYK", "Spot"}.
    // The texts go in unescaped, so they must hold no markup characters.
    for (const auto& [name, mode, type] : swatches)
        colorants += "<rdf:li rdf:parseType='Resource'><xmpG:swatchName>" + name +
                     "</xmpG:swatchName><xmpG:mode>" + mode + "</xmpG:mode><xmpG:type>" + type +
                     "</xmpG:type></rdf:li>";
    std::string ingredients;
    // The resolution is written for both axes with inches as its unit, so "72.00" is read as 72
    // ppi.
    for (const auto& [file, ppi] : placed)
        ingredients += "<rdf:li rdf:parseType='Resource'><stRef:filePath>" + file +
                       "</stRef:filePath><stRef:placedXResolution>" + ppi +
                       "</stRef:placedXResolution><stRef:placedYResolution>" + ppi +
                       "</stRef:placedYResolution><stRef:placedResolutionUnit>Inches"
                       "</stRef:placedResolutionUnit></rdf:li>";
    // With no placed files the Ingredients element is left out, not written empty.
    return "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
           "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
           "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
           "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/' "
           "xmlns:xmpMM='http://ns.adobe.com/xap/1.0/mm/' "
           "xmlns:xmpTPg='http://ns.adobe.com/xap/1.0/t/pg/' "
           "xmlns:xmpG='http://ns.adobe.com/xap/1.0/g/' "
           "xmlns:stRef='http://ns.adobe.com/xap/1.0/sType/ResourceRef#'>"
           "<dc:format>" +
           format + "</dc:format><xmpTPg:Colorants><rdf:Seq>" + colorants +
           "</rdf:Seq></xmpTPg:Colorants>" +
           (placed.empty()
                ? ""
                : "<xmpMM:Ingredients><rdf:Bag>" + ingredients + "</rdf:Bag></xmpMM:Ingredients>") +
           "</rdf:Description></rdf:RDF></x:xmpmeta>\n<?xpacket end='w'?>";
}

TEST(PreflightOfDocuments, takeTheColoursOfTheirOwnPacketAndLeaveWhatItDoesNotHoldUnknown) {
    TemporaryDirectory folder;
    const std::string own = colorantPacket("application/x-indesign",
                                           {{"Black", "CMYK", "Process"},
                                            {"PANTONE 871 C", "CMYK", "Spot"},
                                            {"Screen Blue", "RGB", "Process"}},
                                           {{"file:///Volumes/Job/Links/cover.psd", "72.00"}});
    // A placed picture's own packet, with its own colorants and no part in the document's.
    const std::string placed = colorantPacket(
        "image/jpeg", {{"PANTONE 100 C", "CMYK", "Spot"}, {"Lab Grey", "LAB", "Process"}}, {});
    // The placed picture's packet is put in twice, once amid the bytes of an object and once as an
    // XMP object. A reader that took either one for the document's own would report PANTONE 100 C
    // or Lab Grey, and the count of three colours below would fail.
    const fs::path document = testing::document2024(own)
                                  .object("JPEG bytes, then the picture's XMP " + placed)
                                  .xmpObject(placed)
                                  .pad()
                                  .writeTo(folder.path(), "brochure.indd");

    const PrintFacts facts = printFactsOf(document);
    ASSERT_TRUE(facts.colours);
    ASSERT_EQ(facts.colours->size(), 3u);
    EXPECT_EQ(facts.colours->at(1).name, "PANTONE 871 C");
    EXPECT_EQ(facts.colours->at(1).model, ColourModel::Spot);
    EXPECT_EQ(facts.colours->at(2).space, "RGB");
    // The placed file's own resolution is known, not the one it is placed at.
    ASSERT_TRUE(facts.pictures);
    ASSERT_EQ(facts.pictures->size(), 1u);
    EXPECT_EQ(facts.pictures->front().item, "cover.psd");
    EXPECT_EQ(facts.pictures->front().actualPpi, 72);
    EXPECT_FALSE(facts.pictures->front().effectivePpi);
    EXPECT_FALSE(facts.pages);
    EXPECT_FALSE(facts.bleed);

    const PreflightVerdict verdict = judge(facts, PrintProfile{});
    expectFindings(verdict, {{PreflightCheck::Colour, Severity::Warning, std::nullopt,
                              "Screen Blue", "RGB", "CMYK"}});
    // Colour and SpotInks are missing from the list because the packet answers them: one spot ink
    // is within the limit. A known actual resolution is not enough for Resolution, which needs the
    // effective one.
    EXPECT_EQ(verdict.unknown, (std::vector<PreflightCheck>{
                                   PreflightCheck::Resolution, PreflightCheck::PictureColour,
                                   PreflightCheck::Bleed, PreflightCheck::PageSizes}));
    // The cheap verdict of a batch's row says the same.
    const PreflightOutcome row = preflightFile(document, PrintProfile{});
    ASSERT_TRUE(std::holds_alternative<PreflightVerdict>(row));
    EXPECT_EQ(std::get<PreflightVerdict>(row).warnings, 1);
    EXPECT_EQ(std::get<PreflightVerdict>(row).unknown, verdict.unknown);
}

TEST(PreflightOfDocuments, takeThePicturesAndPagesOfTheirIdmlTwinBesideThem) {
    TemporaryDirectory folder;
    const fs::path document = folder.path() / "article.indd";
    // The copy gets a new name, since a twin is looked for under the document's own name, and at
    // first there is none in the folder.
    fs::copy_file(realFiles / "cc2014-article-1photo.indd", document);

    // Alone, its XMP tells the placed picture's own 72 ppi, not the 84 it is placed at.
    const PrintFacts alone = printFactsOf(document);
    EXPECT_EQ(alone.source, PrintSource::File);
    ASSERT_TRUE(alone.pictures);
    EXPECT_EQ(alone.pictures->front().actualPpi, 72);
    EXPECT_FALSE(alone.pictures->front().effectivePpi);
    // The 72 ppi would be an error if it were taken for the placed resolution; it leads to an
    // unknown check and to no finding.
    const PreflightVerdict unknown = judge(alone, PrintProfile{});
    EXPECT_TRUE(unknown.findings.empty());
    EXPECT_EQ(unknown.unknown, (std::vector<PreflightCheck>{
                                   PreflightCheck::Resolution, PreflightCheck::PictureColour,
                                   PreflightCheck::Bleed, PreflightCheck::PageSizes}));

    // Beside its export of the same save (the same DocumentID and InstanceID).
    fs::copy_file(realFiles / "cc2014-article-1photo.idml", folder.path() / "article.idml");
    // The same document is read a second time; only the package now beside it has changed the
    // answer.
    const PrintFacts twinned = printFactsOf(document);
    EXPECT_EQ(twinned.source, PrintSource::Twin);
    EXPECT_EQ(twinned.twin, "article.idml");
    EXPECT_FALSE(twinned.twinOfAnotherSave);
    ASSERT_TRUE(twinned.pages);
    EXPECT_EQ(twinned.pages->size(), 1u);
    // Its colours stay its own XMP's.
    EXPECT_EQ(twinned.colours->front().name, "Noir");
    const PreflightVerdict verdict = judge(twinned, PrintProfile{});
    EXPECT_TRUE(verdict.unknown.empty());
    expectFindings(
        verdict,
        {{PreflightCheck::Resolution, Severity::Error, "1", "default.jpg", 84.0, 150.0},
         {PreflightCheck::PictureColour, Severity::Warning, "1", "default.jpg", "RGB", "CMYK"},
         {PreflightCheck::Bleed, Severity::Warning, std::nullopt, "", 0.0, 3.0}});

    // The details of the document, as --details and the windows read them, say the same.
    const FileReading reading = readFileWithDetails(document);
    ASSERT_TRUE(reading.details);
    // std::get throws if the details are of another kind than a document's, so this line checks
    // the kind too.
    EXPECT_EQ(std::get<DocumentDetails>(*reading.details).print.source, PrintSource::Twin);
}

TEST(PreflightOfDocuments, sayWhenTheirTwinIsOfAnotherSave) {
    TemporaryDirectory folder;
    // Both files keep their common name, which is what pairs them. A twin from another save is
    // still used as the source, and the flag tells the reader that its facts may not match the
    // document.
    for (const char* name : {"cs6-example.indd", "cs6-example.idml"})
        fs::copy_file(realFiles / name, folder.path() / name);
    const PrintFacts facts = printFactsOf(folder.path() / "cs6-example.indd");
    EXPECT_EQ(facts.source, PrintSource::Twin);
    EXPECT_TRUE(facts.twinOfAnotherSave);
}

TEST(PreflightOfRealFiles, findsWhatTheRealPackagesRecord) {
    // Checked against the bytes: unzip -p FILE 'Spreads/*' | grep '<Image'; Graphic.xml's
    // <Color>; Preferences.xml's DocumentBleed*Offset="0".
    const PrintFacts photo = printFactsOf(realFiles / "cc2014-article-1photo.idml");
    // These are the findings the document of the same name gets from its twin, here read from the
    // package directly.
    expectFindings(
        judge(photo, PrintProfile{}),
        {{PreflightCheck::Resolution, Severity::Error, "1", "default.jpg", 84.0, 150.0},
         {PreflightCheck::PictureColour, Severity::Warning, "1", "default.jpg", "RGB", "CMYK"},
         {PreflightCheck::Bleed, Severity::Warning, std::nullopt, "", 0.0, 3.0}});
    const PrintFacts example = printFactsOf(realFiles / "2025-example.idml");
    // Checked before back() is called, which needs a list that is not empty.
    ASSERT_EQ(example.pictures->size(), 5u);
    // The fifth lies right of the spread, on the pasteboard.
    EXPECT_TRUE(example.pictures->back().onPasteboard);
    std::vector<std::string> spots;
    for (const UsedColour& colour : *example.colours)
        if (colour.model == ColourModel::Spot)
            spots.push_back(colour.name);
    // Not sorted here, so the test also fixes the order in which the colours are reported.
    EXPECT_EQ(spots, (std::vector<std::string>{"Reportasje", "Seksjonsfarge"}));
}

} // namespace
} // namespace paginox
