// The readers of a job's other files: IDML packages, snippets, InCopy stories, INX, books and
// libraries, on real files, on files built from their known layout, and on hostile ones.
#include "document_builder.h"
#include "interchange_builder.h"
#include "program_run.h"

#include <paginox/file_reading.h>
#include <paginox/result_labels.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace paginox {
namespace {

namespace fs = std::filesystem;
using testing::designmapOf;
using testing::idmlMimetype;
using testing::DocumentBuilder;
using testing::PackageEntry;
using testing::TemporaryDirectory;
using testing::writeFile;
using testing::writePackage;

// Root of the sample files. The cases below read them in place, and the command line case copies
// one out before it uses it, so the samples stay unchanged between runs.
const fs::path realFiles = PAGINOX_REAL_INTERCHANGE;

// Lookups that know only what a case puts in them, so that no result depends on this machine.
MachineLookups lookupsKnowing(std::vector<std::string> installedFonts) {
    // The font lookup captures its list by value, so the returned lookups stay valid after this
    // function's argument is gone. It compares font.name exactly, which is the PostScript name:
    // "MinionPro-Regular" matches where the family name "Minion Pro" would not.
    MachineLookups lookups;
    lookups.font = [installedFonts](const FontUse& font) {
        return std::find(installedFonts.begin(), installedFonts.end(), font.name) !=
               installedFonts.end();
    };
    // Finds no linked file, whatever is asked. A case that needs a file from disk replaces this
    // member, as the one on changed links does.
    lookups.file = [](const fs::path&, const fs::path&) { return std::optional<fs::path>(); };
    return lookups;
}

// Unwraps the outcome for the cases that expect facts. ADD_FAILURE records the reason without
// returning, which a function with a result could not do through ASSERT_*. std::get then throws on
// the failure alternative and ends the case, so the reason has to be recorded first.
DocumentFacts factsOf(const InspectionOutcome& outcome) {
    if (const auto* failure = std::get_if<InspectionFailure>(&outcome))
        ADD_FAILURE() << failure->reason;
    return std::get<DocumentFacts>(outcome);
}

// The details are an optional around a variant: absent when a reading was made without them,
// otherwise DocumentDetails or an InspectionFailure. std::get throws on the failure, which ends a
// case that expected details. The result is a copy, so this may be called on a temporary reading.
DocumentDetails detailsOf(const FileReading& reading) {
    EXPECT_TRUE(reading.details.has_value());
    return std::get<DocumentDetails>(*reading.details);
}

// Keeps the order of the families, so a comparison with a literal list checks their order as well
// as their names.
std::vector<std::string> familyNames(const std::vector<FontFamily>& families) {
    std::vector<std::string> names;
    for (const FontFamily& family : families)
        names.push_back(family.name);
    return names;
}

// What one sample must yield. The table below fills the fields by position, so a field added in
// the middle shifts the values after it.
struct RealFile {
    const char* name;
    FileKind kind;
    const char* release;
    const char* build;
    // nullopt for the snippet, which has no page count; that is a different result from a count of
    // 0.
    std::optional<int> pages;
    std::vector<std::string> families;
    std::size_t links;
    std::size_t previews;
    const char* creatorTool;
};

// Adds nothing to the fixture: it exists to give the parameterized cases a suite name of their
// own.
class RealInterchangeFile : public ::testing::TestWithParam<RealFile> {};

TEST_P(RealInterchangeFile, tellsTheExportingReleaseAsRecordedAndWhatItHolds) {
    const RealFile& expected = GetParam();
    // With no font installed and no linked file found, the expected values can come from the
    // sample alone.
    const FileReading reading =
        readFileWithDetails(realFiles / expected.name, {}, lookupsKnowing({}));
    const DocumentFacts facts = factsOf(reading.outcome);
    EXPECT_EQ(facts.kind, expected.kind);
    const ResultLabels labels = labelsFor(facts);
    EXPECT_EQ(labels.release, expected.release);
    EXPECT_EQ(labels.build, expected.build);
    // "不明" is the label for a value that is not known. These formats yield a release and a build
    // but no edition.
    EXPECT_EQ(labels.edition, "不明");
    const DocumentDetails details = detailsOf(reading);
    EXPECT_EQ(details.pages, expected.pages);
    // The order counts: the lists in the table stand in the order the reader returns the families.
    EXPECT_EQ(familyNames(details.fontFamilies), expected.families);
    EXPECT_EQ(details.xmp.links.size(), expected.links);
    EXPECT_EQ(details.xmp.previews.size(), expected.previews);
    EXPECT_EQ(details.xmp.creatorTool, expected.creatorTool);
    // The same for all six samples, whatever release exported them, so it is no field of RealFile.
    // It is the oldest release that opens the file, not the one that wrote it: the 2025 samples
    // expect CS4 here too.
    EXPECT_EQ(details.opensIn, "Adobe InDesign CS4");
    // The message dereferences the error, which is sound because GoogleTest evaluates what is
    // streamed only when the expectation fails, and it fails only when an error is present.
    EXPECT_FALSE(details.xmp.error) << *details.xmp.error;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Real, RealInterchangeFile, ::testing::Values(
    RealFile{"2021-font_loading.idml", FileKind::Idml, "Adobe InDesign 2021", "16.0(109)", 1,
             {"Minion Pro", "Open Sans", "Montserrat"}, 0, 0,
             "Adobe InDesign 16.0 (Macintosh)"},
    RealFile{"2025-example.idml", FileKind::Idml, "Adobe InDesign 2025", "20.5(66)", 2,
             {"Times (T1)", "Polaris Condensed", "Kepler Std", "Flama Semicondensed",
              "Sitattegn bullet", "ITC Zapf Dingbats (T1)", "Publico Text", "Galaxie Polaris"},
             5, 2,
             "Adobe InDesign 20.5 (Macintosh)"},
    RealFile{"2025-plain.idml", FileKind::Idml, "Adobe InDesign 2025", "20.5(48)", 1, {"Minion Pro"}, 0, 0,
             "Adobe InDesign 20.5 (Macintosh)"},
    RealFile{"2025-snippet.idms", FileKind::Snippet, "Adobe InDesign 2025", "20.5(66)", std::nullopt,
             {"Times (T1)", "Polaris Condensed", "Publico Text"}, 1, 1, "Adobe InDesign 20.5 (Macintosh)"},
    RealFile{"cc2014-article-1photo.idml", FileKind::Idml, "Adobe InDesign CC 2014", "10.0(70)", 1, {"Minion Pro"},
             1, 1, "Adobe InDesign CC 2014 (Macintosh)"},
    RealFile{"cs55-4-pages.idml", FileKind::Idml, "Adobe InDesign CS5.5", "7.5(142)", 4, {"Minion Pro", "Vollkorn"}, 0, 0,
             "Adobe InDesign 7.5"}));
// clang-format on

std::vector<std::string> familiesAtSender(const DocumentDetails& details, FamilyAtSender state) {
    // Picks the families in one state and keeps their order, so the lists expected below are
    // ordered too.
    std::vector<std::string> names;
    for (const FontFamily& family : details.fontFamilies)
        if (family.atSender == state)
            names.push_back(family.name);
    return names;
}

// Fonts.xml lists 250 faces of 13 families; the styles name 8 of them.
TEST(RealInterchangeFonts, areTheFamiliesTheStylesNameWithTheirStateAtTheSender) {
    // One face of Minion Pro counts as installed on this machine, yet the family is expected among
    // those that are listed only. A font being installed here does not make it used by the
    // document.
    const FileReading reading = readFileWithDetails(realFiles / "2025-example.idml", {},
                                                    lookupsKnowing({"MinionPro-Regular"}));
    const DocumentDetails details = detailsOf(reading);
    EXPECT_EQ(details.fontFamilies.size(), 8u);
    // The three states checked here and below hold 6, 1 and 1 families, which accounts for all 8:
    // no family is left in a further state.
    EXPECT_EQ(
        familiesAtSender(details, FamilyAtSender::Substituted),
        (std::vector<std::string>{"Polaris Condensed", "Flama Semicondensed", "Sitattegn bullet",
                                  "ITC Zapf Dingbats (T1)", "Publico Text", "Galaxie Polaris"}));
    EXPECT_EQ(familiesAtSender(details, FamilyAtSender::Missing),
              std::vector<std::string>{"Times (T1)"});
    EXPECT_EQ(familiesAtSender(details, FamilyAtSender::Installed),
              std::vector<std::string>{"Kepler Std"});
    // Families that the font list holds but no style or text names are kept apart from the used
    // ones, rather than dropped.
    const auto listedOnly = familyNames(details.listedOnlyFamilies);
    for (const char* family : {"Minion Pro", "Myriad Pro", "Kozuka Mincho Pro"})
        EXPECT_NE(std::find(listedOnly.begin(), listedOnly.end(), family), listedOnly.end())
            << family;
    // With 8 used families this leaves 5 that are listed only. The sum would miss 13 if a family
    // were lost or counted in both lists.
    EXPECT_EQ(listedOnly.size() + details.fontFamilies.size(), 13u);
}

// --- Packages built from the layout InDesign writes ---

std::string xmpPacket(const std::string& creatorTool,
                      const std::string& format = "application/x-indesign") {
    // Builds a minimal packet with one rdf:Description. The default format marks it as an InDesign
    // document's own, and callers pass another for a placed picture's. The InCopy case below
    // inserts text before "<dc:format>" and "xmlns:dc=", so both strings must stay in here exactly
    // once.
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
           "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
           "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
           "<xmp:CreatorTool>" +
           creatorTool +
           "</xmp:CreatorTool>"
           "<dc:format>" +
           format +
           "</dc:format>"
           "</rdf:Description></rdf:RDF></x:xmpmeta>\n<?xpacket end=\"r\"?>";
}

// The smallest package the reader takes as IDML. Other cases rely on this order: they change or
// replace the designmap as entries[1], and they append further parts behind it.
std::vector<PackageEntry> packageOf(const std::string& designmap) {
    return {{"mimetype", idmlMimetype, true}, {"designmap.xml", designmap}};
}

// One package layout and the labels it must give. The entries are spelled out in full because
// their order, or the lack of one, is what some cases are about.
struct PackageCase {
    // Becomes part of the test's name through the generator at the end of the instantiation, so it
    // must be unique in the suite and hold letters and digits only, as GoogleTest requires.
    const char* what;
    std::vector<PackageEntry> entries;
    const char* release;
    const char* build;
};

class BuiltPackage : public ::testing::TestWithParam<PackageCase> {};

TEST_P(BuiltPackage, takesItsReleaseFromTheInstructionsProduct) {
    TemporaryDirectory dir;
    const fs::path path = dir.path() / "a.idml";
    writePackage(path, GetParam().entries);
    // Reads the facts without details, which is enough for the release and build: both come from
    // the designmap's head.
    const DocumentFacts facts = factsOf(inspectFile(path));
    EXPECT_EQ(facts.kind, FileKind::Idml);
    // The major picks the name, as 17 of "17.4(143)" gives 2022. CS5.5 has its own name, so there
    // the minor counts as well. A major with no name, such as 22, is shown as "Ver.22".
    EXPECT_EQ(labelsFor(facts).release, GetParam().release);
    // The build label is the whole product value, "17.4(143)", and not just the number in
    // parentheses.
    EXPECT_EQ(labelsFor(facts).build, GetParam().build);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Layouts, BuiltPackage, ::testing::Values(
    // DOMVersion lags on dot releases: 17.4 exports with DOMVersion 17.0.
    PackageCase{"dotRelease", packageOf(designmapOf("17.4(143)")), "Adobe InDesign 2022", "17.4(143)"},
    PackageCase{"cs55", packageOf(designmapOf("7.5(142)")), "Adobe InDesign CS5.5", "7.5(142)"},
    PackageCase{"pastTheTable", packageOf(designmapOf("22.0(12)")), "Ver.22", "22.0(12)"},
    // Written by another program: the mimetype entry is not first, or missing.
    PackageCase{"mimetypeNotFirst", {{"designmap.xml", designmapOf("21.3(60)")}, {"mimetype", idmlMimetype}},
                "Adobe InDesign 2026", "21.3(60)"},
    PackageCase{"noMimetype", {{"designmap.xml", designmapOf("20.5(48)")}}, "Adobe InDesign 2025",
                "20.5(48)"},
    // Without product the release is DOMVersion's, and no build is invented.
    PackageCase{"noProduct", packageOf("<?aid style=\"50\" type=\"document\" readerVersion=\"6.0\"?>"
                                        "<Document DOMVersion=\"8.0\"/>"),
                "Adobe InDesign CS6", "不明"}),
    [](const auto& info) { return std::string(info.param.what); });
// clang-format on

TEST(BuiltPackageDetails, showTheXmpAsTheDocumentsLastSaveBesideTheExportingRelease) {
    TemporaryDirectory dir;
    const fs::path path = dir.path() / "older.idml";
    // The designmap says 21.2, which is 2026, while the packet added next says CS6. The two
    // disagree on purpose, so that a reader that mixed them up would show it.
    auto entries = packageOf(designmapOf("21.2(30)"));
    entries.push_back({"META-INF/metadata.xml", xmpPacket("Adobe InDesign CS6 (Windows)")});
    // The Font element carries no family name of its own here. The family expected below therefore
    // has to come from the FontFamily element around it.
    entries.push_back(
        {"Resources/Fonts.xml",
         "<idPkg:Fonts xmlns:idPkg=\"p\"><FontFamily Name=\"Kozuka Mincho Pr6N\">"
         "<Font PostScriptName=\"KozMinPr6N-Regular\" FontStyleName=\"R\" "
         "FontType=\"OpenTypeCID\" Status=\"Substituted\"/></FontFamily></idPkg:Fonts>"});
    // Two pages, and one picture placed twice, once as an Image and once as an EPS. The pages must
    // both count, while the repeated address must give a single link.
    entries.push_back(
        {"Spreads/Spread_u1.xml",
         "<idPkg:Spread xmlns:idPkg=\"p\"><Spread><Page/><Page/><Rectangle><Image>"
         "<Link LinkResourceURI=\"file:/Volumes/Job/Links/a.psd\"/></Image></Rectangle>"
         "<Rectangle><EPS><Link LinkResourceURI=\"file:/Volumes/Job/Links/a.psd\"/></EPS>"
         "</Rectangle></Spread></idPkg:Spread>"});
    // A master spread adds its link but not its page: the page count stays at 2 although this part
    // holds a third Page element.
    entries.push_back({"MasterSpreads/MasterSpread_u2.xml",
                       "<idPkg:MasterSpread xmlns:idPkg=\"p\"><MasterSpread><Page/><Rectangle><PDF>"
                       "<Link LinkResourceURI=\"file:C:/Job/logo.pdf\"/></PDF></Rectangle>"
                       "</MasterSpread></idPkg:MasterSpread>"});
    // The first Link stands directly in the Story and not inside a placed graphic, so it must not
    // be listed. The SVG inside a Rectangle is placed, and its link must be.
    entries.push_back(
        {"Stories/Story_u3.xml",
         "<idPkg:Story xmlns:idPkg=\"p\"><Story><Link LinkResourceURI=\"file:/not/placed\"/>"
         "<CharacterStyleRange AppliedFont=\"Kozuka Mincho Pr6N\"/>"
         "<Rectangle><SVG><Link LinkResourceURI=\"file:/Users/a/icon.svg\"/></SVG>"
         "</Rectangle></Story></idPkg:Story>"});
    writePackage(path, entries);

    const FileReading reading = readFileWithDetails(path, {}, lookupsKnowing({}));
    // The release comes from the designmap's product, although the packet names a much older
    // program.
    EXPECT_EQ(labelsFor(factsOf(reading.outcome)).release, "Adobe InDesign 2026");
    const DocumentDetails details = detailsOf(reading);
    // The packet's program is shown as it stands, beside the release and without replacing it.
    EXPECT_EQ(details.xmp.creatorTool, "Adobe InDesign CS6 (Windows)");
    // Both pages are those of Spread_u1.xml.
    EXPECT_EQ(details.pages, 2);
    // An assertion that ends the case, because the lines below index the first font.
    ASSERT_EQ(details.xmp.fonts.size(), 1u);
    EXPECT_EQ(details.xmp.fonts[0].name, "KozMinPr6N-Regular");
    EXPECT_EQ(details.xmp.fonts[0].family, "Kozuka Mincho Pr6N");
    EXPECT_EQ(details.xmp.fonts[0].type, "OpenTypeCID");
    EXPECT_EQ(details.xmp.fonts[0].atSender, FontAtSender::Substituted);
    // The lookup was asked and knows no font, so the answer is a definite false and not an empty
    // optional.
    EXPECT_EQ(details.xmp.fonts[0].installed, false);
    std::vector<std::string> urls;
    for (const LinkedFile& link : details.xmp.links)
        urls.push_back(link.url);
    // Five Link elements come down to three addresses: the second a.psd is a repeat, and the one
    // outside a graphic is left out. The rest follow the order in which the parts were added:
    // spread, master spread, story.
    EXPECT_EQ(urls, (std::vector<std::string>{"file:/Volumes/Job/Links/a.psd",
                                              "file:C:/Job/logo.pdf", "file:/Users/a/icon.svg"}));
}

// Three families with different states at the sender: Minion Pro has one face installed and one
// substituted, Myriad Pro one installed, Kozuka Mincho Pr6N one substituted. The InCopy case cuts
// its families out between the first "<FontFamily" and "</idPkg:Fonts>", so the outer element must
// keep that closing tag.
const std::string fontList =
    "<idPkg:Fonts xmlns:idPkg=\"p\">"
    "<FontFamily Name=\"Minion Pro\">"
    "<Font FontFamily=\"Minion Pro\" PostScriptName=\"MinionPro-Regular\" "
    "FontStyleName=\"Regular\" FontType=\"OpenTypeCFF\" Status=\"Installed\"/>"
    "<Font FontFamily=\"Minion Pro\" PostScriptName=\"MinionPro-Bold\" "
    "FontStyleName=\"Bold\" FontType=\"OpenTypeCFF\" Status=\"Substituted\"/></FontFamily>"
    "<FontFamily Name=\"Myriad Pro\"><Font PostScriptName=\"MyriadPro-Regular\" "
    "FontStyleName=\"Regular\" Status=\"Installed\"/></FontFamily>"
    // A composite font names its parts' families, which no text uses for that.
    "<FontFamily Name=\"Kozuka Mincho Pr6N\"><Font PostScriptName=\"KozMinPr6N-Regular\" "
    "FontStyleName=\"R\" Status=\"Substituted\"/></FontFamily>"
    "<CompositeFont Name=\"Composite\"><CompositeFontEntry><Properties>"
    "<AppliedFont type=\"string\">Kozuka Mincho Pr6N</AppliedFont></Properties>"
    "</CompositeFontEntry></CompositeFont></idPkg:Fonts>";

// Names the font in an AppliedFont element under Properties, the other form beside the AppliedFont
// attribute that styles can carry. The same text is also stored under META-INF below, to show that
// the place of a part decides whether its names count.
std::string storyNaming(const std::string& font) {
    return "<idPkg:Story xmlns:idPkg=\"p\"><Story><ParagraphStyleRange><CharacterStyleRange>"
           "<Properties><AppliedFont type=\"string\">" +
           font +
           "</AppliedFont></Properties><Content>Text</Content>"
           "</CharacterStyleRange></ParagraphStyleRange></Story></idPkg:Story>";
}

// Of the three families Fonts.xml lists, the story names one: that one is the package's.
TEST(BuiltPackageFonts, areTheFamiliesItsTextNames) {
    TemporaryDirectory dir;
    const fs::path path = dir.path() / "named.idml";
    auto entries = packageOf(designmapOf("20.5(48)"));
    entries.push_back({"Resources/Fonts.xml", fontList});
    entries.push_back({"Stories/Story_u1.xml", storyNaming("Minion Pro")});
    writePackage(path, entries);

    // Only the regular face is installed here, so the family's two faces differ on this machine as
    // well as at the sender.
    const DocumentDetails details =
        detailsOf(readFileWithDetails(path, {}, lookupsKnowing({"MinionPro-Regular"})));
    // Ends the case on any other count, since the reference below binds to the first family.
    ASSERT_EQ(details.fontFamilies.size(), 1u);
    const FontFamily& minion = details.fontFamilies[0];
    EXPECT_EQ(minion.name, "Minion Pro");
    ASSERT_EQ(minion.faces.size(), 2u);
    // The faces keep the order of the font list, so the bold one is second.
    EXPECT_EQ(minion.faces[1].name, "MinionPro-Bold");
    EXPECT_EQ(minion.faces[1].type, "OpenTypeCFF");
    // Regular is known to the lookup and Bold is not: 1 of 2 faces gives PartlyInstalled.
    EXPECT_EQ(minion.here, FamilyHere::PartlyInstalled);
    // Reached separately from the state on this machine: the font list says Installed for Regular
    // and Substituted for Bold, which again makes 1 of 2.
    EXPECT_EQ(minion.atSender, FamilyAtSender::PartlyInstalled);
    // The faces of the used families are the package's fonts; the others are listed only.
    EXPECT_EQ(details.xmp.fonts.size(), 2u);
    // Kozuka Mincho Pr6N stays here although the composite font names it: an AppliedFont inside
    // the font list does not count as use by the text.
    EXPECT_EQ(familyNames(details.listedOnlyFamilies),
              (std::vector<std::string>{"Myriad Pro", "Kozuka Mincho Pr6N"}));
}

// One part to put into a package and the families it must make count as used. An empty list means
// that the part names none that count.
struct NamingCase {
    const char* what;
    PackageEntry part;
    std::vector<std::string> families;
};

class PackageFontNaming : public ::testing::TestWithParam<NamingCase> {};

TEST_P(PackageFontNaming, countsOnlyTheTextsAndStylesNames) {
    TemporaryDirectory dir;
    const fs::path path = dir.path() / "naming.idml";
    auto entries = packageOf(designmapOf("20.5(48)"));
    entries.push_back({"Resources/Fonts.xml", fontList});
    // The package already has a designmap, so a case that supplies its own replaces the one
    // packageOf put at index 1. Appending it would leave two entries of the same name.
    if (GetParam().part.name == "designmap.xml")
        entries[1] = GetParam().part;
    else
        entries.push_back(GetParam().part);
    writePackage(path, entries);
    // No font is known to the lookup, which does not matter here: only the names are compared, not
    // the states.
    const DocumentDetails details = detailsOf(readFileWithDetails(path, {}, lookupsKnowing({})));
    EXPECT_EQ(familyNames(details.fontFamilies), GetParam().families);
}

// Puts the content last inside the root element, so the instruction at the head stays in place and
// is still read. If designmapOf stopped writing "</Document>", find would return npos and insert
// would throw.
std::string designmapNaming(const std::string& content) {
    std::string designmap = designmapOf("20.5(48)");
    designmap.insert(designmap.find("</Document>"), content);
    return designmap;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Parts, PackageFontNaming, ::testing::Values(
    NamingCase{"styleAttribute", {"Resources/Styles.xml",
        "<idPkg:Styles xmlns:idPkg=\"p\"><RootCharacterStyleGroup><CharacterStyle "
        "Self=\"c\" AppliedFont=\"Myriad Pro\"/></RootCharacterStyleGroup></idPkg:Styles>"},
        {"Myriad Pro"}},
    NamingCase{"masterSpreadElement", {"MasterSpreads/MasterSpread_u2.xml",
        "<idPkg:MasterSpread xmlns:idPkg=\"p\"><MasterSpread><TextFrame><Properties>"
        "<AppliedFont type=\"string\">Minion Pro</AppliedFont></Properties></TextFrame>"
        "</MasterSpread></idPkg:MasterSpread>"},
        {"Minion Pro"}},
    NamingCase{"designmapDefault", {"designmap.xml", designmapNaming(
        "<TextDefault><Properties><AppliedFont type=\"string\">Myriad Pro</AppliedFont>"
        "</Properties></TextDefault>")},
        {"Myriad Pro"}},
    // A family no list holds is still used; its faces are unknown.
    NamingCase{"unlistedFamily", {"Stories/Story_u1.xml", storyNaming("Vollkorn")}, {"Vollkorn"}},
    NamingCase{"defaultOfInDesign", {"Stories/Story_u1.xml", storyNaming("$ID/")}, {}},
    NamingCase{"preferencesAreNoUse", {"Resources/Preferences.xml",
        "<idPkg:Preferences xmlns:idPkg=\"p\"><TextDefault AppliedFont=\"Myriad Pro\"/>"
        "</idPkg:Preferences>"},
        {}},
    NamingCase{"metadataIsNoUse", {"META-INF/metadata.xml", storyNaming("Myriad Pro")}, {}}),
    [](const auto& info) { return std::string(info.param.what); });
// clang-format on

// Each <Link> records its file's size twice: LinkResourceSize in two hexadecimal halves, and
// at the end of LinkImportStamp.
TEST(BuiltPackageDetails, tellWhichLinkedFilesChangedSinceTheyWerePlaced) {
    TemporaryDirectory dir;
    const fs::path path = dir.path() / "job.idml";
    // Wraps each link in a placed image, because a Link outside a graphic is not listed at all.
    const auto link = [](const std::string& name, const std::string& attributes) {
        return "<Rectangle><Image><Link LinkResourceURI=\"file:/Volumes/Job/" + name + "\" " +
               attributes + "/></Image></Rectangle>";
    };
    auto entries = packageOf(designmapOf("20.5(66)"));
    // "0~10" is a high half of 0 and a low half of hexadecimal 10, so 16 bytes, the same as the 16
    // that ends "file 1 16". The third link has a stamp alone, ending in 5, the fourth records no
    // size, and the fifth is stored in the document itself.
    entries.push_back(
        {"Spreads/Spread_u1.xml",
         "<idPkg:Spread xmlns:idPkg=\"p\"><Spread><Page/>" +
             link("same.jpg", "LinkResourceSize=\"0~10\" LinkImportStamp=\"file 1 16\"") +
             link("grown.jpg", "LinkResourceSize=\"0~10\" LinkImportStamp=\"file 1 16\"") +
             link("stamped.jpg", "LinkImportStamp=\"file 129767622980000000 5\"") +
             link("untold.jpg", "") +
             link("inside.psd", "StoredState=\"Embedded\" LinkResourceSize=\"0~10\"") +
             "</Spread></idPkg:Spread>"});
    writePackage(path, entries);
    fs::create_directory(dir.path() / "Links");
    // The sizes on disk are 16, 17, 6 and 1 bytes; inside.psd gets no file. The first pair is
    // written out so that the type of the others follows from it.
    for (const auto& [name, size] :
         {std::pair{"same.jpg", 16}, {"grown.jpg", 17}, {"stamped.jpg", 6}, {"untold.jpg", 1}})
        writeFile(dir.path() / "Links" / name, std::string(std::size_t(size), 'x'));
    MachineLookups lookups = lookupsKnowing({});
    // Replaces the lookup that finds nothing. A change can be told only by comparing the recorded
    // size with that of a file found on disk.
    lookups.file = findFileIgnoringCase;

    const DocumentDetails details = detailsOf(readFileWithDetails(path, {}, lookups));
    const auto& links = details.xmp.links;
    // Ends the case on any other count, because the array below holds five answers and the loop
    // runs over the links.
    ASSERT_EQ(links.size(), 5u);
    // In order: 16 against 16 is unchanged, 17 against 16 and 6 against 5 are changed. The fourth
    // has no recorded size to compare and the fifth is embedded, so both stay undecided, which
    // differs from false.
    const std::optional<bool> changed[] = {false, true, true, std::nullopt, std::nullopt};
    for (std::size_t i = 0; i < links.size(); ++i)
        EXPECT_EQ(links[i].changed, changed[i]) << links[i].url;
    EXPECT_EQ(links[0].placedSize, 16u);
    // This link has no LinkResourceSize, so the 5 can come only from the end of its stamp.
    EXPECT_EQ(links[2].placedSize, 5u);
    // An embedded link needs no file: it is not reported as missing although inside.psd is nowhere
    // on disk, and no folder is recorded as searched for it.
    EXPECT_TRUE(links[4].embedded);
    EXPECT_FALSE(isMissingLink(links[4]));
    EXPECT_TRUE(links[4].lookedIn.empty());
}

// A real package's link: "0~6bfc" is 27,644 bytes, as its import stamp says.
TEST(RealPackageDetails, recordTheSizeOfTheirLinkedFiles) {
    const FileReading reading =
        readFileWithDetails(realFiles / "cc2014-article-1photo.idml", {}, lookupsKnowing({}));
    // Binding a reference to a member of the returned temporary keeps the whole temporary alive
    // until the end of the case, so the links stay valid.
    const auto& links = detailsOf(reading).xmp.links;
    ASSERT_EQ(links.size(), 1u);
    // 0x6bfc is 6 * 4096 + 11 * 256 + 15 * 16 + 12 = 27,644.
    EXPECT_EQ(links[0].placedSize, 27644u);
    EXPECT_FALSE(links[0].embedded);
    // The lookup finds no file, so nothing can be compared. The recorded size alone must not turn
    // into an answer of false.
    EXPECT_EQ(links[0].changed, std::nullopt);
}

// --- Snippets, InCopy stories and INX ---

struct XmlCase {
    const char* what;
    const char* name;
    std::string bytes;
    FileKind kind;
    const char* release;
    const char* build;
    const char* opensIn;
};

class InterchangeXmlFile : public ::testing::TestWithParam<XmlCase> {};

TEST_P(InterchangeXmlFile, isToldByItsInstructions) {
    TemporaryDirectory dir;
    const fs::path path = dir.path() / GetParam().name;
    writeFile(path, GetParam().bytes);
    // Checked before reading, since a file that is no candidate would not be taken up in a folder.
    // For the name without an extension this needs a look at the content.
    ASSERT_TRUE(isDocumentCandidate(path));
    const FileReading reading = readFileWithDetails(path, {}, lookupsKnowing({}));
    const DocumentFacts facts = factsOf(reading.outcome);
    // A snippet and an InCopy story both carry type="snippet". The cases differ in extension,
    // featureSet and SnippetType, and must still be told apart.
    EXPECT_EQ(facts.kind, GetParam().kind);
    // With a product the release follows it. Without one it follows DOMVersion, where 7.0 gives
    // CS5 and the build stays "不明".
    EXPECT_EQ(labelsFor(facts).release, GetParam().release);
    EXPECT_EQ(labelsFor(facts).build, GetParam().build);
    // Taken from readerVersion and not from the product: 6.0 gives CS4, 5.0 gives CS3 and 4.0
    // gives CS2, even where the file itself was written by a later release.
    EXPECT_EQ(detailsOf(reading).opensIn, GetParam().opensIn);
}

// Stands before the <?aid instruction in these files. The reader takes files without it too:
// several hostile cases below start with the instruction itself, and it is still read.
const std::string xmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, InterchangeXmlFile, ::testing::Values(
    XmlCase{"snippet", "s.idms", xmlDeclaration +
            "<?aid style=\"50\" type=\"snippet\" readerVersion=\"6.0\" featureSet=\"257\" product=\"18.1(52)\" ?>\n"
            "<?aid SnippetType=\"PageItem\"?><Document DOMVersion=\"18.0\"/>",
            FileKind::Snippet, "Adobe InDesign 2023", "18.1(52)", "Adobe InDesign CS4"},
    XmlCase{"incopy", "s.icml", xmlDeclaration +
            "<?aid style=\"50\" type=\"snippet\" readerVersion=\"6.0\" featureSet=\"513\" product=\"8.0(370)\" ?>\n"
            "<?aid SnippetType=\"InCopyInterchange\"?><Document DOMVersion=\"8.0\"/>",
            FileKind::InCopy, "Adobe InDesign CS6", "8.0(370)", "Adobe InDesign CS4"},
    // Another program's InCopy story without product: the release is DOMVersion's.
    XmlCase{"incopyWithoutProduct", "s.icml", xmlDeclaration +
            "<?aid style=\"50\" type=\"snippet\" readerVersion=\"6.0\" featureSet=\"513\"?>\n"
            "<?aid SnippetType=\"InCopyInterchange\"?><Document DOMVersion=\"7.0\"/>",
            FileKind::InCopy, "Adobe InDesign CS5", "不明", "Adobe InDesign CS4"},
    // INX's readerVersion is the major of the oldest release that opens it.
    XmlCase{"inx", "d.inx", xmlDeclaration +
            "<?aid style=\"33\" type=\"document\" DOMVersion=\"5.0\" readerVersion=\"4.0\" featureSet=\"257\" product=\"5.0(458)\" ?>\n"
            "<docu/>",
            FileKind::Inx, "Adobe InDesign CS3", "5.0(458)", "Adobe InDesign CS2"},
    // Without an extension, the instruction tells the kind.
    XmlCase{"noExtension", "attachment", xmlDeclaration +
            "<?aid style=\"33\" type=\"document\" DOMVersion=\"6.0\" readerVersion=\"5.0\" featureSet=\"257\" product=\"6.0(352)\" ?>\n"
            "<docu/>",
            FileKind::Inx, "Adobe InDesign CS4", "6.0(352)", "Adobe InDesign CS3"}),
    [](const auto& info) { return std::string(info.param.what); });
// clang-format on

TEST(InxDetails, takeTheDocumentsOwnPacketAndTheFamiliesItsTextNames) {
    TemporaryDirectory dir;
    const fs::path path = dir.path() / "d.inx";
    // Three fonts and two ways of naming them: txsr names Minion Pro in font, pcst names Myriad
    // Pro in blfn. The value "o_u123" must give no family, and Osaka is named by nothing. Of the
    // two packets the picture's comes first, so taking the first one found would give the wrong
    // program.
    writeFile(path,
              xmlDeclaration +
                  "<?aid style=\"33\" type=\"document\" DOMVersion=\"5.0\" readerVersion=\"4.0\" "
                  "featureSet=\"257\" product=\"5.0(458)\" ?>\n<docu>"
                  "<FonT fFam=\"c_Minion Pro\" fSty=\"c_Regular\" fPSN=\"c_MinionPro-Regular\" "
                  "stts=\"e_fsIn\"/>"
                  "<FonT fFam=\"k_Myriad Pro\" fPSN=\"k_MyriadPro-Cond\" stts=\"e_fsSu\"/>"
                  "<FonT fFam=\"c_Osaka\" fPSN=\"c_Osaka\" stts=\"e_fsNA\"/>"
                  "<cflo><txsr font=\"c_Minion Pro\" ptsz=\"U_12\"/>"
                  "<pcst blfn=\"k_Myriad Pro\" font=\"o_u123\"/></cflo>"
                  "<MetadataPacket><![CDATA[" +
                  xmpPacket("Adobe Photoshop CS3", "image/jpeg") +
                  "]]></MetadataPacket><MetadataPacket><![CDATA[" +
                  xmpPacket("Adobe InDesign CS3 (5.0)") + "]]></MetadataPacket></docu>");
    // The names are given without a prefix and the lookup compares exactly, so they match only if
    // the reader has removed "c_" and "k_".
    const DocumentDetails details = detailsOf(
        readFileWithDetails(path, {}, lookupsKnowing({"MinionPro-Regular", "MyriadPro-Cond"})));
    // The second packet's program: the one with the format image/jpeg is passed over.
    EXPECT_EQ(details.xmp.creatorTool, "Adobe InDesign CS3 (5.0)");
    EXPECT_EQ(familyNames(details.fontFamilies),
              (std::vector<std::string>{"Minion Pro", "Myriad Pro"}));
    // Listed by a FonT element but named by no text or style, so it is kept apart here as in a
    // package.
    EXPECT_EQ(familyNames(details.listedOnlyFamilies), std::vector<std::string>{"Osaka"});
    // One face each for the two used families; Osaka's is not among the document's fonts.
    ASSERT_EQ(details.xmp.fonts.size(), 2u);
    EXPECT_EQ(details.xmp.fonts[0].face, "Regular");
    // stts gives the state at the sender: "e_fsIn" is Installed here, and "e_fsSu" is Substituted
    // for the second family.
    EXPECT_EQ(details.fontFamilies[0].atSender, FamilyAtSender::Installed);
    // "k_" marks a string as "c_" does: the name without it is found.
    EXPECT_EQ(details.xmp.fonts[1].name, "MyriadPro-Cond");
    // Installed on this machine while the sender had it substituted: the two states are told
    // independently.
    EXPECT_EQ(details.fontFamilies[1].here, FamilyHere::Installed);
    EXPECT_EQ(details.fontFamilies[1].atSender, FamilyAtSender::Substituted);
}

// An InCopy story lists the families of its text in <FontFamily>; its styles name them.
TEST(InCopyDetails, takeTheFamiliesItsStylesName) {
    TemporaryDirectory dir;
    const fs::path path = dir.path() / "s.icml";
    // The font list is reused without its idPkg:Fonts wrapper, because the families stand directly
    // in the story's Document. The second argument of substr is a length, hence the subtraction of
    // the two positions.
    writeFile(path,
              xmlDeclaration +
                  "<?aid style=\"50\" type=\"snippet\" readerVersion=\"6.0\" "
                  "featureSet=\"513\" product=\"8.0(370)\" ?>\n"
                  "<?aid SnippetType=\"InCopyInterchange\"?><Document DOMVersion=\"8.0\">" +
                  fontList.substr(fontList.find("<FontFamily"),
                                  fontList.find("</idPkg:Fonts>") - fontList.find("<FontFamily")) +
                  "<RootParagraphStyleGroup><ParagraphStyle Self=\"p\"><Properties>"
                  "<AppliedFont type=\"string\">Myriad Pro</AppliedFont></Properties>"
                  "</ParagraphStyle></RootParagraphStyleGroup></Document>");
    const DocumentDetails details = detailsOf(readFileWithDetails(path, {}, lookupsKnowing({})));
    // The style names Myriad Pro alone, so it is the one used family of the three listed.
    EXPECT_EQ(familyNames(details.fontFamilies), std::vector<std::string>{"Myriad Pro"});
    // No font is known to the lookup, so its only face is missing here, while the list says the
    // sender had it installed.
    EXPECT_EQ(details.fontFamilies[0].here, FamilyHere::Missing);
    EXPECT_EQ(details.fontFamilies[0].atSender, FamilyAtSender::Installed);
    // What is left keeps the order of the list. The composite font's mention of Kozuka Mincho Pr6N
    // does not make it used in a story either.
    EXPECT_EQ(familyNames(details.listedOnlyFamilies),
              (std::vector<std::string>{"Minion Pro", "Kozuka Mincho Pr6N"}));
}

TEST(InCopyDetails, takeTheStorysOwnPacketFromItsPreferenceAsInCopyWritesIt) {
    TemporaryDirectory dir;
    const fs::path path = dir.path() / "story.icml";
    // One preview in the packet's own form, 96 wide and 128 high. The unequal sides would show up
    // a reader that swapped them.
    const std::string preview =
        "<xmp:PageInfo><rdf:Seq><rdf:li rdf:parseType=\"Resource\">"
        "<xmpGImg:format>JPEG</xmpGImg:format><xmpGImg:width>96</xmpGImg:width>"
        "<xmpGImg:height>128</xmpGImg:height><xmpGImg:image>/9j/4AAQ</xmpGImg:image></rdf:li>"
        "</rdf:Seq></xmp:PageInfo>";
    std::string packet = xmpPacket("Adobe InCopy CC 2017 (Macintosh)", "application/x-incopy");
    // Placed before dc:format, so the preview lies inside the rdf:Description with the packet's
    // other properties.
    packet.insert(packet.find("<dc:format>"), preview);
    // The preview uses the prefix xmpGImg, which xmpPacket does not declare; without this
    // declaration the packet would not be namespace-correct XML. Each insertion searches the
    // string anew, so the earlier one does not disturb the position.
    packet.insert(packet.find("xmlns:dc="),
                  "xmlns:xmpGImg=\"http://ns.adobe.com/xap/1.0/g/img/\" ");
    // A placed picture's packet comes first, deeper down; only the root's preference is the
    // story's own.
    writeFile(path, xmlDeclaration +
                        "<?aid style=\"50\" type=\"snippet\" readerVersion=\"6.0\" "
                        "featureSet=\"513\" product=\"12.0(81)\" ?>\n"
                        "<?aid SnippetType=\"InCopyInterchange\"?><Document DOMVersion=\"12.0\">"
                        "<Story><Rectangle><Image><MetadataPacketPreference><Properties><Contents>"
                        "<![CDATA[" +
                        xmpPacket("Adobe Photoshop CC 2017", "image/jpeg") +
                        "]]></Contents></Properties></MetadataPacketPreference></Image></Rectangle>"
                        "</Story><MetadataPacketPreference><Properties><Contents><![CDATA[" +
                        packet +
                        "]]></Contents></Properties></MetadataPacketPreference></Document>");
    const FileReading reading = readFileWithDetails(path, {}, lookupsKnowing({}));
    // Product 12.0 gives the InDesign name of that release, although InCopy wrote the file; the
    // packet is what names InCopy.
    EXPECT_EQ(labelsFor(factsOf(reading.outcome)).release, "Adobe InDesign CC 2017");
    const DocumentDetails details = detailsOf(reading);
    EXPECT_FALSE(details.xmp.error) << *details.xmp.error;
    // Shows that the root's packet was taken and not the picture's, which names Photoshop and
    // comes earlier in the file.
    EXPECT_EQ(details.xmp.creatorTool, "Adobe InCopy CC 2017 (Macintosh)");
    // The picture's packet has no preview, so the single one must come from the story's own
    // packet.
    ASSERT_EQ(details.xmp.previews.size(), 1u);
    EXPECT_EQ(details.xmp.previews[0].width, 96);
}

// --- Books and libraries: the document header with their class ---

struct HeaderCase {
    bool bigEndian;
    // Eight characters, written at offset 16 of the header. For the case without an extension they
    // are what tells the kind.
    const char* headerClass;
    const char* name;
    FileKind kind;
};

class BookAndLibrary : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(BookAndLibrary, tellTheReleaseFromTheirHeaderAndNoBuild) {
    TemporaryDirectory dir;
    const HeaderCase& param = GetParam();
    // Major 8 is written in the byte order under test and must give CS6 both times; read in the
    // wrong order it would be another number.
    DocumentBuilder builder =
        param.bigEndian ? DocumentBuilder::bigEndian(8) : DocumentBuilder::littleEndian(8);
    // Even a build record does not make a book's build: books and libraries keep none.
    builder.put(16, param.headerClass).resize(2 * 4096).buildRecord(40960, 1, "8.0.1.406");
    const fs::path path = builder.writeTo(dir.path(), param.name);
    ASSERT_TRUE(isDocumentCandidate(path));
    const DocumentFacts facts = factsOf(inspectFile(path));
    EXPECT_EQ(facts.kind, param.kind);
    // The byte order is reported as found in the header, so a reader that assumed one order would
    // fail half of the cases.
    EXPECT_EQ(facts.byteOrder, param.bigEndian ? ByteOrder::BigEndian : ByteOrder::LittleEndian);
    const ResultLabels labels = labelsFor(facts);
    EXPECT_EQ(labels.release, "Adobe InDesign CS6");
    EXPECT_EQ(labels.edition, "不明");
    EXPECT_EQ(labels.build, "不明");
}

// Each class comes in both byte orders. The last library has no extension, so its kind rests on
// the header's class. No name generator is given, so GoogleTest numbers the cases.
INSTANTIATE_TEST_SUITE_P(
    Headers, BookAndLibrary,
    ::testing::Values(HeaderCase{true, "BOOKBOOK", "a.indb", FileKind::Book},
                      HeaderCase{false, "BOOKBOOK", "a.indb", FileKind::Book},
                      HeaderCase{true, "LIBRARY4", "a.indl", FileKind::Library},
                      HeaderCase{false, "LIBRARY4", "attachment", FileKind::Library}));

TEST(DocumentCandidate, takesEveryKindByNameInAnyCaseAndByContentWithoutExtension) {
    TemporaryDirectory dir;
    // None of these files is created, so the name alone has to decide, whatever the case of its
    // extension.
    for (const char* name : {"a.IDML", "a.idms", "a.Icml", "a.inx", "a.INDB", "a.indl", "a.indt"})
        EXPECT_TRUE(isDocumentCandidate(dir.path() / name)) << name;
    // An extension outside the known ones is refused by name; this file does not exist either.
    EXPECT_FALSE(isDocumentCandidate(dir.path() / "a.zip"));
    const fs::path package = dir.path() / "package";
    // The same package as elsewhere but without an extension, so now the content has to decide.
    writePackage(package, packageOf(designmapOf("20.5(48)")));
    EXPECT_TRUE(isDocumentCandidate(package));
    EXPECT_EQ(factsOf(inspectFile(package)).kind, FileKind::Idml);
    // A zip that is no IDML package, and XML without the instruction, are not taken.
    const fs::path otherZip = dir.path() / "other";
    // The entry is stored like an IDML package's mimetype and is also first; its content is what
    // differs, and no designmap is there.
    writePackage(otherZip, {{"mimetype", "application/epub+zip", true}});
    EXPECT_FALSE(isDocumentCandidate(otherZip));
    const fs::path otherXml = dir.path() / "xml";
    // Has the declaration and a root named Document, as a snippet does, but no <?aid instruction,
    // which is what the content is recognized by.
    writeFile(otherXml, xmlDeclaration + "<Document/>");
    EXPECT_FALSE(isDocumentCandidate(otherXml));
}

// --- Hostile files ---

struct HostileCase {
    const char* what;
    // Its extension also sets the expected kind, through kindOfName, whatever the content turns
    // out to be.
    const char* name;
    std::function<void(const fs::path&)> write;
    // Compared as a whole, so a change in the wording of a reason has to be made here too.
    const char* reason;
    bool withDetails = false; // the fault lies past the head, where the facts do not read
};

// A long run of one byte deflates extremely well, so a small archive can hold an entry of many
// megabytes.
std::string zeros(std::size_t count) {
    return std::string(count, '\0');
}

// A valid head followed by elements that are never closed. Document counts as a level too, so a
// depth of 129 opens 130 elements, past the limit of 128. The facts alone still read, with 2025 as
// the release, because they come from the head.
std::string deepSnippet(int depth) {
    std::string bytes =
        xmlDeclaration +
        "<?aid style=\"50\" type=\"snippet\" readerVersion=\"6.0\" product=\"20.5(66)\"?>"
        "<Document DOMVersion=\"20.4\">";
    for (int i = 0; i < depth; ++i)
        bytes += "<a>";
    return bytes;
}

class HostileFile : public ::testing::TestWithParam<HostileCase> {};

// Whatever a file's bytes are, they are a result: a file that is not what its name says, why,
// and the kind its name promises.
TEST_P(HostileFile, isNotWhatItsNameSaysWithItsReason) {
    TemporaryDirectory dir;
    const fs::path path = dir.path() / GetParam().name;
    GetParam().write(path);
    // Without details only the head is read, and the reading is put together by hand with no
    // details, so the check at the end is skipped. The cases marked withDetails hold a fault that
    // only the full reading meets.
    const FileReading reading = GetParam().withDetails
                                    ? readFileWithDetails(path, {}, lookupsKnowing({}))
                                    : FileReading{inspectFile(path), std::nullopt};
    const DocumentFacts facts = factsOf(reading.outcome);
    EXPECT_FALSE(facts.isDocument);
    // The kind stays the one its name promises, although the content does not bear it out, so the
    // row can still say which kind of file was expected.
    EXPECT_EQ(facts.kind, kindOfName(GetParam().name));
    ASSERT_TRUE(facts.notWhatItsNameSays);
    EXPECT_EQ(reasonText(*facts.notWhatItsNameSays), GetParam().reason);
    // No release may be claimed for such a file, not even when its instruction was well formed, as
    // in the encrypted or deeply nested cases.
    EXPECT_EQ(facts.major, std::nullopt);
    // The details it has not say why in their place.
    if (reading.details) {
        // The details hold the failure alternative with the same text as the facts, so both places
        // agree on why.
        const auto* failure = std::get_if<InspectionFailure>(&*reading.details);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->reason, GetParam().reason);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, HostileFile, ::testing::Values(
    HostileCase{"largeEntry", "a.idml", [](const fs::path& path) {
        auto entries = packageOf(designmapOf("20.5(48)"));
        // Adds 65 MiB to the designmap at index 1, just past the limit of 64 MiB. The size is the
        // reason expected, although such a run also compresses very strongly.
        entries[1].bytes += zeros(65 << 20);
        writePackage(path, entries);
    }, "designmap.xml inflates to more than 64 MiB"},
    HostileCase{"zipBomb", "a.idml", [](const fs::path& path) {
        auto entries = packageOf(designmapOf("20.5(48)"));
        // 40 MiB stays below the limit of 64 MiB for an entry, so it is the ratio of more than
        // 1000 to 1 that must stop it. The entry is a story, which the facts do not read, hence
        // the reading with details.
        entries.push_back({"Stories/Story_u1.xml", zeros(40 << 20)});
        writePackage(path, entries);
    }, "Stories/Story_u1.xml inflates more than 1000 times its compressed size", true},
    HostileCase{"encrypted", "a.idml", [](const fs::path& path) {
        // The last member marks the designmap as encrypted. The mimetype stays readable, so the
        // package is recognized before the reason is found.
        writePackage(path, {{"mimetype", idmlMimetype, true}, {"designmap.xml", designmapOf("20.5(48)"), false, true}});
    }, "designmap.xml is encrypted"},
    HostileCase{"empty", "a.idml", [](const fs::path& path) { writeFile(path, ""); },
        "the file is empty"},
    HostileCase{"cut", "a.idml", [](const fs::path& path) {
        // The whole package is written beside the one under test, which is then cut to half its
        // size. A zip archive keeps its directory at its end, so that is lost while the beginning
        // is still a zip's.
        const fs::path whole = path.string() + ".whole";
        writePackage(whole, packageOf(designmapOf("20.5(48)")));
        fs::copy_file(whole, path);
        fs::resize_file(path, fs::file_size(whole) / 2);
    }, "the package is cut short (its end is missing)"},
    HostileCase{"noDesignmap", "a.idml", [](const fs::path& path) {
        // A sound archive with the right mimetype, so the missing designmap is the one thing
        // wrong.
        writePackage(path, {{"mimetype", idmlMimetype, true}, {"Stories/Story_u1.xml", "<Story/>"}});
    }, "it holds no designmap.xml"},
    HostileCase{"notAZip", "a.idml", [](const fs::path& path) { writeFile(path, "PK but no zip"); },
        "it is not a zip archive"},
    HostileCase{"textNamedAsAPackage", "notreally.idml", [](const fs::path& path) {
        writeFile(path, "Meeting notes\n\nBring the proofs.\n");
    }, "it is not a zip archive"},
    HostileCase{"absurdProduct", "a.idml", [](const fs::path& path) {
        // The major is larger than 2,147,483,647, the most a 32-bit int holds, so it must be
        // refused as a release and not wrapped into some other number.
        writePackage(path, packageOf(designmapOf("99999999999999.0(1)")));
    }, "designmap.xml: the <?aid instruction's product \"99999999999999.0(1)\" is no release"},
    HostileCase{"noInstructionInAPackage", "a.idml", [](const fs::path& path) {
        // The reason names the part it was found in. The same fault in a loose XML file gives the
        // same words without "designmap.xml: ".
        writePackage(path, packageOf("<Document DOMVersion=\"20.0\"/>"));
    }, "designmap.xml: it does not start with the <?aid instruction"},
    HostileCase{"absurdReaderVersion", "a.idms", [](const fs::path& path) {
        // The product is well formed, so the negative readerVersion alone must be enough to refuse
        // the file.
        writeFile(path, "<?aid type=\"snippet\" readerVersion=\"-4.0\" product=\"20.5(66)\"?><Document/>");
    }, "the <?aid instruction's readerVersion \"-4.0\" is no release"},
    HostileCase{"deepNesting", "a.idms", [](const fs::path& path) { writeFile(path, deepSnippet(200)); },
        "the XML is nested deeper than 128 elements", true},
    HostileCase{"deepNestingInAPackage", "a.idml", [](const fs::path& path) {
        auto entries = packageOf(designmapOf("20.5(48)"));
        // The designmap is sound, so the facts alone would succeed. The depth shows only when the
        // stories are read for details, and the reason then names the story.
        entries.push_back({"Stories/Story_u1.xml", deepSnippet(129)});
        writePackage(path, entries);
    }, "Stories/Story_u1.xml: the XML is nested deeper than 128 elements", true},
    HostileCase{"hugeAttribute", "a.icml", [](const fs::path& path) {
        // A single attribute of 8 MiB, twice the limit of 4 MiB for a tag. It is met without
        // details, in the root's tag right after a sound instruction.
        writeFile(path, "<?aid type=\"snippet\" product=\"20.5(66)\"?><Document a=\"" +
                            std::string(8 << 20, 'x') + "\"/>");
    }, "the XML holds a tag longer than 4 MiB"},
    HostileCase{"documentType", "a.icml", [](const fs::path& path) {
        // A document type can declare entities that expand, so its presence alone is the reason,
        // although the instruction after it is well formed.
        writeFile(path, "<!DOCTYPE d [<!ENTITY a \"aaaa\">]><?aid type=\"snippet\" product=\"20.5(66)\"?><d/>");
    }, "the XML declares a document type"},
    // A story another program wrote as a fragment (pandoc without --standalone): paragraphs
    // side by side, with no instruction and no single root. It stays an InCopy story by name.
    HostileCase{"fragmentNamedAsAStory", "fragment.icml", [](const fs::path& path) {
        writeFile(path, "<ParagraphStyleRange AppliedParagraphStyle=\"ParagraphStyle/Paragraph\">"
                        "<CharacterStyleRange><Content>One</Content></CharacterStyleRange>"
                        "</ParagraphStyleRange>\n<Br />\n<ParagraphStyleRange/>");
    }, "it does not start with the <?aid instruction"},
    HostileCase{"noInstruction", "a.idms", [](const fs::path& path) { writeFile(path, "<Document/>"); },
        "it does not start with the <?aid instruction"}),
    [](const auto& info) { return std::string(info.param.what); });
// clang-format on

TEST(InterchangeCommandLine, namesEachFileThatIsNotWhatItsNameSaysWithItsReasonAndReadsTheOthers) {
    TemporaryDirectory dir;
    // A folder of its own, so that the program is given just the files made here. The letters that
    // start the names fix the order of the rows expected below.
    const fs::path job = dir.path() / "job";
    fs::create_directories(job);
    fs::copy_file(realFiles / "cs55-4-pages.idml", job / "a-good.idml");
    // A sound book of major 19, which gives 2024, so the bad files stand among good ones of more
    // than one kind.
    DocumentBuilder::littleEndian(19)
        .put(16, "BOOKBOOK")
        .resize(2 * 4096)
        .writeTo(job, "b-book.indb");
    writePackage(
        job / "c-encrypted.idml",
        {{"mimetype", idmlMimetype, true}, {"designmap.xml", designmapOf("20.5(48)"), false, true}});
    // The signature that starts a zip entry and nothing after it. This counts as a package cut
    // short, where "PK" followed by plain text is no zip archive at all.
    writeFile(job / "d-cut.idml", "PK\x03\x04");
    // Too deep for the details but sound in its head, so the two modes run below must treat it
    // differently.
    writeFile(job / "e-deep.idms", deepSnippet(129));
    writeFile(job / "f-fragment.icml", "<ParagraphStyleRange/>\n<Br/>");
    writeFile(job / "notreally.idml", "Meeting notes\n");
    // Its extension is not one the program takes from a folder, so it must give no row, not even
    // one with a reason.
    writeFile(job / "notes.txt", "not taken");

    // Two jobs may finish the files in any order; the rows must still come out in the order of
    // their names.
    const testing::ProgramRun print = testing::runProgram(
        PAGINOX_DESK_EXECUTABLE, {"--print", "--jobs", "2", QString::fromStdString(job.string())});
    // Files that are not what their names say are results and not errors, so the program ends with
    // 0.
    EXPECT_EQ(print.status, 0) << print.err;
    // A good file's row holds name, release, edition, build and kind. For a bad one a sentence
    // takes the release's place and the reason the edition's, the build is empty, and the kind
    // stays in the last column. e-deep.idms has an ordinary row because --print does not read far
    // enough to meet its nesting.
    EXPECT_EQ(
        print.out,
        "a-good.idml\tAdobe InDesign CS5.5\t不明\t7.5(142)\tidml\n"
        "b-book.indb\tAdobe InDesign 2024\t不明\t不明\tbook\n"
        "c-encrypted.idml\tIDML パッケージではありません\tdesignmap.xml is encrypted\t\tidml\n"
        "d-cut.idml\tIDML パッケージではありません\tthe package is cut short (its end is "
        "missing)\t\tidml\n"
        "e-deep.idms\tAdobe InDesign 2025\t不明\t20.5(66)\tsnippet\n"
        "f-fragment.icml\tInCopy ストーリーではありません\tit does not start with the <?aid "
        "instruction\t\tincopy\n"
        "notreally.idml\tIDML パッケージではありません\tit is not a zip archive\t\tidml\n");
    // The reasons belong to the rows, so nothing may be repeated on the error stream.
    EXPECT_EQ(print.err, "");

    const testing::ProgramRun json =
        testing::runProgram(PAGINOX_DESK_EXECUTABLE,
                            {"--json", QString::fromStdString((job / "notreally.idml").string())});
    EXPECT_EQ(json.status, 0) << json.err;
    // The three searches check single members and not the whole line, so further members may be
    // added to the JSON without a change here.
    EXPECT_NE(json.out.find("\"document\":false"), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"kind\":\"idml\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"reason\":\"it is not a zip archive\""), std::string::npos)
        << json.out;

    // The details read past the head, where the deep snippet is found hostile: a row all the
    // same, with the details' columns, which say why.
    const testing::ProgramRun details = testing::runProgram(
        PAGINOX_DESK_EXECUTABLE,
        {"--csv", "--details", QString::fromStdString((job / "e-deep.idms").string()),
         QString::fromStdString((job / "a-good.idml").string())});
    // Again 0, although one of the two files fails in its details.
    EXPECT_EQ(details.status, 0) << details.err;
    // The build of the good file, then its 7 and 5 in columns of their own, and an empty column
    // after them.
    EXPECT_NE(details.out.find(",7.5(142),7,5,,"), std::string::npos) << details.out;
    EXPECT_NE(details.out.find(",idml,"), std::string::npos) << details.out;
    // The same file that had a release in the printed rows now has the sentence and the reason in
    // its row, because --details reads on to the nesting.
    EXPECT_NE(details.out.find(",スニペットではありません,the XML is nested deeper than 128 "
                               "elements,"),
              std::string::npos)
        << details.out;
    EXPECT_EQ(details.err, "");
}

} // namespace
} // namespace paginox
