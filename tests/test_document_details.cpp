/*
 * Checks what readDocumentDetails gathers from a document, using both real files and documents
 * built in a temporary directory. Most tests go through detailsOf, which first inspects the file
 * for its facts and then reads the details with two lookups that stand in for the machine: one
 * says whether a font is installed, the other looks for a linked file. The built documents carry
 * an XMP packet put together as a string, so that a test decides exactly which fonts, links and
 * saves are recorded. Because the lookups are passed in, a test also decides what the machine
 * answers about them.
 */
#include "document_builder.h"
#include "object_document.h"
#include "xmp_fixture.h"

#include <paginox/document_details.h>
#include <paginox/packaged_fonts.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace paginox {
namespace {

using testing::DocumentBuilder;
using testing::ObjectDocument;
using testing::TemporaryDirectory;

// The build has to define this macro as the path of the folder that holds the real documents; the
// tests only read from it.
const std::filesystem::path realDocuments = PAGINOX_REAL_DOCUMENTS;

// Nothing is installed and nothing found, unless a test says otherwise.
const MachineLookups bareMachine = {
    [](const FontUse&) { return false; },
    [](const std::filesystem::path&, const std::filesystem::path&) { return std::nullopt; }};

// Inspection has to come first, because reading the details takes its facts. Each std::get throws
// std::bad_variant_access if the call ended in a failure or a cancellation, so the test fails at
// that point and does not go on with empty details. The empty third argument means that no yield
// point is given.
DocumentDetails detailsOf(const std::filesystem::path& path,
                          const MachineLookups& lookups = bareMachine) {
    const auto facts = std::get<DocumentFacts>(inspectDocument(path));
    return std::get<DocumentDetails>(readDocumentDetails(path, facts, {}, lookups));
}

// What one real document is expected to hold. The instances are filled by position, so a field
// added or moved here has to be added or moved in every RealCase below. One preview size serves
// all previews of a document.
struct RealCase {
    const char* file;
    const char* opensIn;
    const char* creatorTool;
    std::size_t events;
    std::size_t fonts;
    std::size_t links;
    std::size_t previews;
    int previewWidth; // of the JPEG itself: the XMP declares a square one
    int previewHeight;
    SavedBuild lastBuild;
};

class RealDocument : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealDocument, holdsTheDetailsTheFactsDescribe) {
    const RealCase& real = GetParam();
    const auto path = realDocuments / real.file;
    // The facts are also read here, apart from the ones detailsOf reads for itself, so that the
    // build they report can be compared at the end.
    const auto facts = std::get<DocumentFacts>(inspectDocument(path));
    EXPECT_EQ(facts.complete, true);
    const DocumentDetails details = detailsOf(path);

    EXPECT_EQ(details.completeness, Completeness::Complete);
    EXPECT_EQ(details.opensIn, real.opensIn);
    EXPECT_EQ(details.xmp.problem, XmpProblem::None);
    EXPECT_EQ(details.xmp.creatorTool, real.creatorTool);
    EXPECT_TRUE(details.xmp.created && details.xmp.modified);
    EXPECT_EQ(details.xmp.history.size(), real.events);
    EXPECT_EQ(details.xmp.fonts.size(), real.fonts);
    EXPECT_EQ(details.xmp.links.size(), real.links);
    ASSERT_EQ(details.xmp.previews.size(), real.previews);
    // A document without previews skips this loop, so the zero width and height in its RealCase
    // are never compared.
    for (const PagePreview& preview : details.xmp.previews) {
        EXPECT_EQ(preview.format, "JPEG");
        EXPECT_EQ(preview.width, real.previewWidth);
        EXPECT_EQ(preview.height, real.previewHeight);
        // Base64 of a JPEG starts with its marker.
        EXPECT_EQ(preview.image.substr(0, 4), "/9j/");
    }
    // The save history ends with the build the result window shows.
    ASSERT_FALSE(details.builds.empty());
    // Calling back() on an empty vector is undefined, hence the assertion before it. The last
    // build of the details and the build of the facts are held to one expected value, so the two
    // have to agree with each other as well.
    EXPECT_EQ(details.builds.back().build, real.lastBuild.build);
    EXPECT_EQ(details.builds.back().edition, real.lastBuild.edition);
    EXPECT_EQ(facts.build, real.lastBuild.build);
    EXPECT_EQ(facts.edition, real.lastBuild.edition);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Documents, RealDocument, ::testing::Values(
    RealCase{"cc2018-test_1_page.indd", "Adobe InDesign CC 2018",
             "Adobe InDesign CC 13.0 (Macintosh)", 5, 10, 2, 1, 395, 512,
             {"13.0.9.1", Edition::Macintosh}},
    RealCase{"cc2018-test_multi_page.indd", "Adobe InDesign CC 2018",
             "Adobe InDesign CC 13.0 (Windows)", 6, 1, 2, 2, 724, 1024,
             {"13.0.1.207", Edition::Windows}},
    RealCase{"cc2018-test_no_preview.indd", "Adobe InDesign CC 2018",
             "Adobe InDesign CC 13.0 (Windows)", 8, 1, 2, 0, 0, 0,
             {"13.0.1.207", Edition::Windows}},
    RealCase{"cs6-windows.indd", "Adobe InDesign CS6", "Adobe InDesign CS6 (Windows)", 3, 10,
             0, 1, 198, 256, {"8.0.0.370", Edition::Windows}}),
    [](const auto& info) {
        // GoogleTest builds the test's name from this text and accepts no dashes or dots in it.
        // The name is cut at its first dot and the separators are replaced:
        // "cc2018-test_1_page.indd" becomes "cc2018xtestx1xpage". The results have to stay unique,
        // so two files that differ only in their separators or extension cannot both be listed.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        for (char& c : name)
            if (c == '-' || c == '_')
                c = 'x';
        return name;
    });
// clang-format on

TEST(DocumentDetails, checkFontsAndLinksAgainstTheMachine) {
    // Neither lookup touches the disk. The link lookup accepts one file name in whatever folder it
    // is asked about, so the expected path below also shows which folder was settled on: "Links"
    // beside the document.
    const MachineLookups lookups = {
        [](const FontUse& font) { return font.name == "MinionPro-Regular"; },
        [](const std::filesystem::path& folder,
           const std::filesystem::path& relative) -> std::optional<std::filesystem::path> {
            if (relative.filename() == "Cosmos07.jpg")
                return folder / relative;
            return std::nullopt;
        }};
    const DocumentDetails details =
        detailsOf(realDocuments / "cc2018-test_multi_page.indd", lookups);
    ASSERT_EQ(details.xmp.fonts.size(), 1u);
    EXPECT_EQ(details.xmp.fonts[0].installed, true);
    ASSERT_EQ(details.xmp.links.size(), 2u);
    EXPECT_EQ(details.xmp.links[0].found, realDocuments / "Links" / "Cosmos07.jpg");
    EXPECT_EQ(details.xmp.links[1].found, std::nullopt);
}

// A package as InDesign's Package command writes it: the document, its fonts in "Document
// fonts" and its pictures beside it.
TEST(DocumentDetails, takeTheFontsAndLinksOfThePackageFolder) {
    TemporaryDirectory dir;
    const auto path = testing::document2024(testing::detailedPacket({}))
                          .pad()
                          .writeTo(dir.path(), "brochure.indd");
    // The reader recognises the fonts of a package by this folder, which has to lie beside the
    // document.
    std::filesystem::create_directories(dir.path() / documentFontsFolder);
    // The copy gets a name unlike the font's own. The document asks for "DejaVuSans", so the match
    // can only succeed through the names inside the font file, not through "f1.ttf".
    std::filesystem::copy_file(PAGINOX_DEJAVU_SANS, dir.path() / documentFontsFolder / "f1.ttf");
    // Recorded as C:/Users/a/Pictures/photo%20one.psd.
    std::filesystem::create_directories(dir.path() / "pictures");
    // The name on disk differs from the recorded one in case and has a plain space where the
    // record has %20, so finding it takes both decoding and a search that ignores case. The stream
    // is a temporary, closed at the end of this statement, so the file is complete before it is
    // looked for.
    std::ofstream(dir.path() / "pictures" / "Photo One.PSD") << "picture";
    // With no font installed, whatever counts as present has to come from the package folder.
    const MachineLookups lookups = {[](const FontUse&) { return false; }, findFileIgnoringCase};

    const DocumentDetails details = detailsOf(path, lookups);
    const auto& fonts = details.xmp.fonts;
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].name, "DejaVuSans");
    EXPECT_EQ(fonts[0].installed, false);
    EXPECT_EQ(fonts[0].packaged, true);
    // A font counts as missing only when it is neither installed nor packaged: the first is not
    // installed but lies in the package, the second is neither.
    EXPECT_FALSE(isMissing(fonts[0]));
    EXPECT_EQ(fonts[1].packaged, false);
    EXPECT_TRUE(isMissing(fonts[1]));
    ASSERT_EQ(details.fontFamilies.size(), 2u);
    // The family carries its readable name, with a space, while the font entry above keeps the
    // name without one.
    EXPECT_EQ(details.fontFamilies[0].name, "DejaVu Sans");
    EXPECT_EQ(details.fontFamilies[0].here, FamilyHere::InPackage);
    EXPECT_EQ(details.fontFamilies[1].here, FamilyHere::Missing);
    const auto& links = details.xmp.links;
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].found, dir.path() / "pictures" / "Photo One.PSD");
    EXPECT_EQ(links[1].found, std::nullopt);
    // A link that is not found keeps the places that were tried, and the last of them is directly
    // beside the document.
    EXPECT_EQ(links[1].lookedIn.back(), dir.path() / "gone.tif");
    // The value is optional, so the test has to stop here if it is absent, before it is
    // dereferenced.
    ASSERT_TRUE(details.olderReleases);
    EXPECT_EQ(details.olderReleases->exportFormat, "IDML");
}

// A packet whose one description declares namespaces and holds properties.
std::string packetOf(const std::string& namespaces, const std::string& properties) {
    // The namespaces land inside the start tag of rdf:Description and the properties between its
    // tags. Only the prefixes x and rdf are declared here, so a caller has to declare every other
    // prefix its properties use. Both texts are inserted unescaped and have to be valid XML
    // already.
    return "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta xmlns:x='adobe:ns:meta/'>"
           "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
           "<rdf:Description rdf:about='' " +
           namespaces + ">" + properties +
           "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end='w'?>";
}

// A packet whose font list names every face of the families the document uses, as InDesign
// writes it: Minion Pro in ten faces, and Noto Sans in two formats.
std::string packetListingFaces() {
    // Makes one entry of the font list. The font name is the family and face joined by a dash with
    // the spaces removed: "Minion Pro" and "Bold Cond" give "MinionPro-BoldCond".
    const auto face = [](const std::string& family, const std::string& face,
                         const std::string& type) {
        std::string name = family + "-" + face;
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        return "<rdf:li rdf:parseType='Resource'><stFnt:fontName>" + name +
               "</stFnt:fontName><stFnt:fontFamily>" + family +
               "</stFnt:fontFamily><stFnt:fontFace>" + face + "</stFnt:fontFace><stFnt:fontType>" +
               type + "</stFnt:fontType></rdf:li>";
    };
    std::string faces;
    for (const char* style : {"Regular", "Italic", "Medium", "Medium Italic", "Semibold",
                              "Semibold Italic", "Bold", "Bold Italic", "Bold Cond", "Black"})
        faces += face("Minion Pro", style, "Open Type");
    faces += face("Noto Sans", "Regular", "TrueType") + face("Noto Sans", "Bold", "Open Type");
    return packetOf("xmlns:xmpTPg='http://ns.adobe.com/xap/1.0/t/pg/' "
                    "xmlns:stFnt='http://ns.adobe.com/xap/1.0/sType/Font#'",
                    "<xmpTPg:Fonts><rdf:Bag>" + faces + "</rdf:Bag></xmpTPg:Fonts>");
}

TEST(DocumentDetails, countEachFamilyOnceWhateverItsFacesAndFormats) {
    TemporaryDirectory dir;
    const auto path =
        testing::document2024(packetListingFaces()).pad().writeTo(dir.path(), "a.indd");
    // bareMachine is const and shared by the tests, so the font lookup is replaced in a copy;
    // links are still never found.
    MachineLookups lookups = bareMachine;
    lookups.font = [](const FontUse& font) { return font.family == "Noto Sans"; };
    const DocumentDetails details = detailsOf(path, lookups);
    // The list of fonts keeps one entry for each face, 10 + 2 = 12, while the families gather them
    // into two. Noto Sans stays one family although one face is TrueType and the other Open Type.
    EXPECT_EQ(details.xmp.fonts.size(), 12u);
    ASSERT_EQ(details.fontFamilies.size(), 2u);
    EXPECT_EQ(details.fontFamilies[0].name, "Minion Pro");
    EXPECT_EQ(details.fontFamilies[0].faces.size(), 10u);
    EXPECT_EQ(details.fontFamilies[0].here, FamilyHere::Missing);
    EXPECT_EQ(details.fontFamilies[1].faces.size(), 2u);
    EXPECT_EQ(details.fontFamilies[1].here, FamilyHere::Installed);
    // Documents do not record the sender's state.
    EXPECT_EQ(details.fontFamilies[0].atSender, std::nullopt);
}

// A document's placed files: the manifest's paths and the ingredients' saves of them.
std::string packetPlacing() {
    const auto manifestItem = [](const std::string& url, const std::string& form) {
        return "<rdf:li rdf:parseType='Resource'><stMfs:linkForm>" + form +
               "</stMfs:linkForm><stMfs:reference rdf:parseType='Resource'><stRef:lastURL>" + url +
               "</stRef:lastURL></stMfs:reference></rdf:li>";
    };
    // The document ID is made from the fifth character from the end of the URL, so ".../b.jpg"
    // gives "xmp.did:b". This works only for one-letter names with a three-letter extension. The
    // pictures written by the test form their IDs from the same letter, and the two have to match
    // for their saves to be compared.
    const auto ingredient = [](const std::string& url, const std::string& save) {
        return "<rdf:li rdf:parseType='Resource'><stRef:instanceID>xmp.iid:" + save +
               "</stRef:instanceID><stRef:documentID>xmp.did:" + url.substr(url.size() - 5, 1) +
               "</stRef:documentID><stRef:filePath>" + url + "</stRef:filePath></rdf:li>";
    };
    // The ingredients come in another order than the manifest, b before a, so pairing the two
    // lists by position would give wrong results. Each list also has files the other lacks: d.psd
    // and e.jpg are only in the manifest, c.jpg only in the ingredients.
    return packetOf(
        "xmlns:xmpMM='http://ns.adobe.com/xap/1.0/mm/' "
        "xmlns:stMfs='http://ns.adobe.com/xap/1.0/sType/ManifestItem#' "
        "xmlns:stRef='http://ns.adobe.com/xap/1.0/sType/ResourceRef#'",
        "<xmpMM:Manifest><rdf:Bag>" + manifestItem("file:///C:/Job/a.jpg", "ReferenceStream") +
            manifestItem("file:///C:/Job/b.jpg", "ReferenceStream") +
            manifestItem("file:///C:/Job/d.psd", "EmbeddedResource") +
            manifestItem("file:///C:/Job/e.jpg", "ReferenceStream") +
            "</rdf:Bag></xmpMM:Manifest><xmpMM:Ingredients><rdf:Bag>" +
            ingredient("file:///C:/Job/b.jpg", "1") + ingredient("file:///C:/Job/a.jpg", "1") +
            ingredient("file:///C:/Job/c.jpg", "1") + "</rdf:Bag></xmpMM:Ingredients>");
}

TEST(DocumentDetails, tellWhichPlacedFilesWereSavedAgainSinceTheyWerePlaced) {
    TemporaryDirectory dir;
    const auto path =
        testing::document2024(packetPlacing()).pad().writeTo(dir.path(), "brochure.indd");
    // Only a.jpg, b.jpg and e.jpg are written here; c.jpg and d.psd are left out so that they
    // cannot be found beside the document.
    std::filesystem::create_directories(dir.path() / "Links");
    // a.jpg was saved again; b.jpg is the save placed; e.jpg has no save recorded.
    for (const auto& [name, save] :
         {std::pair{"a.jpg", "xmp.iid:2"}, {"b.jpg", "xmp.iid:1"}, {"e.jpg", "xmp.iid:1"}})
        std::ofstream(dir.path() / "Links" / name, std::ios::binary) << testing::jpegCarrying(
            testing::xmpPacketOfSave(std::string("xmp.did:") + name[0], save));
    const MachineLookups lookups = {[](const FontUse&) { return false; }, findFileIgnoringCase};

    // The reference binds to a member of the returned temporary, which keeps the whole
    // DocumentDetails alive to the end of the test. That holds only while detailsOf returns by
    // value.
    const auto& links = detailsOf(path, lookups).xmp.links;
    struct Expected {
        const char* url;
        bool found;
        // True when the file on disk is another save than the one placed, false when it is the
        // same save. It is empty when there is nothing to compare: the file was not found, as with
        // c.jpg, or the document records no save of it, as with e.jpg.
        std::optional<bool> changed;
        bool embedded;
    };
    // The manifest's order, then the ingredient the manifest leaves out.
    const Expected expected[] = {{"file:///C:/Job/a.jpg", true, true, false},
                                 {"file:///C:/Job/b.jpg", true, false, false},
                                 {"file:///C:/Job/d.psd", false, std::nullopt, true},
                                 {"file:///C:/Job/e.jpg", true, std::nullopt, false},
                                 {"file:///C:/Job/c.jpg", false, std::nullopt, false}};
    // The loop indexes both lists by the same i, so a difference in length has to end the test
    // here.
    ASSERT_EQ(links.size(), std::size(expected));
    for (std::size_t i = 0; i < links.size(); ++i) {
        SCOPED_TRACE(expected[i].url);
        EXPECT_EQ(links[i].url, expected[i].url);
        EXPECT_EQ(links[i].found.has_value(), expected[i].found);
        EXPECT_EQ(links[i].changed, expected[i].changed);
        EXPECT_EQ(links[i].embedded, expected[i].embedded);
    }
    // This is the embedded d.psd: it is not searched for on disk, so no folder is recorded as
    // tried.
    EXPECT_TRUE(links[2].lookedIn.empty());
}

TEST(DocumentDetails, ofADocumentWithoutXmpKeepItsReleaseAndBuilds) {
    TemporaryDirectory dir;
    // The document has an object, but one without a packet, so the search for XMP has something to
    // pass over. The release and the build come from the document's own data and do not need the
    // packet.
    const auto path =
        ObjectDocument(DocumentBuilder::littleEndian(7, 5).taggedBuild(50000, 0, "7.5.3.100"), 20)
            .object("no packet here")
            .pad()
            .writeTo(dir.path(), "a.indd");
    const DocumentDetails details = detailsOf(path);
    EXPECT_EQ(details.xmp.problem, XmpProblem::NoPacket);
    EXPECT_EQ(details.xmp.error, "the document holds no XMP");
    EXPECT_EQ(details.opensIn, "Adobe InDesign CS5.5");
    EXPECT_TRUE(details.olderReleases);
    ASSERT_EQ(details.builds.size(), 1u);
    EXPECT_EQ(details.builds[0].build, "7.5.3.100");
    // A document without XMP is still read completely: the absent packet is reported as the XMP's
    // problem, not as a shortfall of the reading.
    EXPECT_EQ(details.completeness, Completeness::Complete);
}

TEST(DocumentDetails, endCancelledOrFailedWithoutDetails) {
    TemporaryDirectory dir;
    const auto path = realDocuments / "cc2018-test_1_page.indd";
    const auto facts = std::get<DocumentFacts>(inspectDocument(path));
    // A yield point that returns false at once ends the reading. The result is an alternative of
    // its own, so a caller cannot take a cancelled reading for details that are merely short.
    EXPECT_TRUE(std::holds_alternative<InspectionCancelled>(readDocumentDetails(
        path, facts, [] { return false; }, bareMachine)));
    // The facts belong to another document, which does not matter here: the path leads to no file,
    // and that has to come back as a failure value, not as an exception.
    EXPECT_TRUE(std::holds_alternative<InspectionFailure>(
        readDocumentDetails(dir.path() / "missing.indd", facts, {}, bareMachine)));
}

} // namespace
} // namespace paginox
