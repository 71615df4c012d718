/*
 * Parses hand-written XMP packets and checks the fields that come out: tool, dates, history,
 * fonts, links and page previews. One sample packet serves as the base; the tests feed it to the
 * parser as it is, cut off, or with pieces of its text swapped, and compare either with literal
 * values or with a second parse of the same text. Parsing reports failure through the problem and
 * error fields of the result, so a test reads those beside the data. The last two tests go the
 * longer way, writing a document to disk and reading its details and previews through the file.
 */
#include "document_builder.h"
#include "object_document.h"

#include <paginox/xmp_details.h>

#include <gtest/gtest.h>

#include <thread>

namespace paginox {
namespace {

using testing::DocumentBuilder;
using testing::ObjectDocument;
using testing::TemporaryDirectory;

// What InDesign writes, cut down to two of each kind and with other prefixes for some
// namespaces: the reader must go by the namespaces, not by the prefixes.
constexpr char samplePacket[] = R"(<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/" x:xmptk="Adobe XMP Core 5.6-c014">
 <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <rdf:Description rdf:about=""
    xmlns:xmp="http://ns.adobe.com/xap/1.0/"
    xmlns:xmpGImg="http://ns.adobe.com/xap/1.0/g/img/"
    xmlns:xmpMM="http://ns.adobe.com/xap/1.0/mm/"
    xmlns:evt="http://ns.adobe.com/xap/1.0/sType/ResourceEvent#"
    xmlns:stMfs="http://ns.adobe.com/xap/1.0/sType/ManifestItem#"
    xmlns:ref="http://ns.adobe.com/xap/1.0/sType/ResourceRef#"
    xmlns:pg="http://ns.adobe.com/xap/1.0/t/pg/"
    xmlns:stFnt="http://ns.adobe.com/xap/1.0/sType/Font#">
   <xmp:CreatorTool>Adobe InDesign 20.0 (Macintosh)</xmp:CreatorTool>
   <xmp:CreateDate>2024-11-02T10:15:00+09:00</xmp:CreateDate>
   <xmp:ModifyDate>2025-01-20T08:00:12+09:00</xmp:ModifyDate>
   <xmp:PageInfo>
    <rdf:Seq>
     <rdf:li rdf:parseType="Resource">
      <pg:PageNumber>1</pg:PageNumber>
      <xmpGImg:format>JPEG</xmpGImg:format>
      <xmpGImg:width>512</xmpGImg:width>
      <xmpGImg:height>256</xmpGImg:height>
      <xmpGImg:image>/9j/4AAQSkZJRgABAgEASABIAAD/&#xA;7QAsUGhvdG9zaG9w</xmpGImg:image>
     </rdf:li>
     <rdf:li rdf:parseType="Resource">
      <pg:PageNumber>2</pg:PageNumber>
      <xmpGImg:format>JPEG</xmpGImg:format>
      <xmpGImg:width>256</xmpGImg:width>
      <xmpGImg:height>256</xmpGImg:height>
      <xmpGImg:image>/9j/AAAA</xmpGImg:image>
     </rdf:li>
    </rdf:Seq>
   </xmp:PageInfo>
   <xmpMM:History>
    <rdf:Seq>
     <rdf:li rdf:parseType="Resource">
      <evt:action>created</evt:action>
      <evt:when>2024-11-02T10:15:00+09:00</evt:when>
      <evt:softwareAgent>Adobe InDesign CC 2017 (Windows)</evt:softwareAgent>
     </rdf:li>
     <rdf:li rdf:parseType="Resource">
      <evt:action>saved</evt:action>
      <evt:when>2025-01-20T08:00:12+09:00</evt:when>
      <evt:softwareAgent>Adobe InDesign 20.0 (Macintosh)</evt:softwareAgent>
     </rdf:li>
    </rdf:Seq>
   </xmpMM:History>
   <xmpMM:Manifest>
    <rdf:Bag>
     <rdf:li rdf:parseType="Resource">
      <stMfs:linkForm>ReferenceStream</stMfs:linkForm>
      <stMfs:reference rdf:parseType="Resource">
       <ref:lastURL>file:///C:/Users/a/Code.psd</ref:lastURL>
      </stMfs:reference>
     </rdf:li>
     <rdf:li rdf:parseType="Resource">
      <stMfs:reference rdf:parseType="Resource">
       <ref:lastURL>file://server/share/Photo%20A.jpg</ref:lastURL>
      </stMfs:reference>
     </rdf:li>
    </rdf:Bag>
   </xmpMM:Manifest>
   <pg:Fonts>
    <rdf:Bag>
     <rdf:li rdf:parseType="Resource">
      <stFnt:fontName>MinionPro-Regular</stFnt:fontName>
      <stFnt:fontFamily>Minion Pro</stFnt:fontFamily>
      <stFnt:fontFace>Regular</stFnt:fontFace>
      <stFnt:fontType>Open Type</stFnt:fontType>
      <stFnt:versionString>Version 2.112</stFnt:versionString>
      <stFnt:composite>False</stFnt:composite>
      <stFnt:fontFileName>MinionPro-Regular.otf</stFnt:fontFileName>
     </rdf:li>
     <rdf:li rdf:parseType="Resource">
      <stFnt:fontName>KozMinPr6N-Regular</stFnt:fontName>
      <stFnt:fontFamily>小塚明朝 Pr6N</stFnt:fontFamily>
      <stFnt:fontFace>R</stFnt:fontFace>
      <stFnt:fontType>Open Type</stFnt:fontType>
      <stFnt:composite>True</stFnt:composite>
     </rdf:li>
    </rdf:Bag>
   </pg:Fonts>
  </rdf:Description>
 </rdf:RDF>
</x:xmpmeta>
<?xpacket end="w"?>)";

// Entries come back in the order of the packet, so index 0 is the first rdf:li of its list and
// index 1 the second.
TEST(XmpDetails, areReadFromTheirNamespaces) {
    const XmpDetails details = parseXmpDetails(samplePacket);
    EXPECT_EQ(details.problem, XmpProblem::None);
    EXPECT_FALSE(details.error);
    EXPECT_EQ(details.creatorTool, "Adobe InDesign 20.0 (Macintosh)");
    EXPECT_EQ(details.created, "2024-11-02T10:15:00+09:00");
    EXPECT_EQ(details.modified, "2025-01-20T08:00:12+09:00");

    // The size checks are ASSERTs because the lines after them index into the list: with fewer
    // entries the test has to stop here instead of reading past the end.
    ASSERT_EQ(details.history.size(), 2u);
    EXPECT_EQ(details.history[0].action, "created");
    EXPECT_EQ(details.history[0].agent, "Adobe InDesign CC 2017 (Windows)");
    EXPECT_EQ(details.history[1].when, "2025-01-20T08:00:12+09:00");

    ASSERT_EQ(details.fonts.size(), 2u);
    const FontUse& minion = details.fonts[0];
    EXPECT_EQ(minion.name, "MinionPro-Regular");
    EXPECT_EQ(minion.family, "Minion Pro");
    EXPECT_EQ(minion.face, "Regular");
    EXPECT_EQ(minion.type, "Open Type");
    EXPECT_EQ(minion.file, "MinionPro-Regular.otf");
    EXPECT_EQ(minion.version, "Version 2.112");
    EXPECT_FALSE(minion.composite);
    // The packet has no element for this; parsing alone leaves it false.
    EXPECT_FALSE(minion.installed);
    EXPECT_EQ(details.fonts[1].family, "小塚明朝 Pr6N");
    EXPECT_TRUE(details.fonts[1].composite);
    // The second font has no stFnt:fontFileName. Its file is then an empty string, unlike a
    // missing date or tool, which tests as false.
    EXPECT_EQ(details.fonts[1].file, "");

    ASSERT_EQ(details.links.size(), 2u);
    // Addresses are handed on as stored: nothing is turned into a local path here, and the %20 of
    // the second link stays encoded.
    EXPECT_EQ(details.links[0].url, "file:///C:/Users/a/Code.psd");
    EXPECT_EQ(details.links[1].url, "file://server/share/Photo%20A.jpg");

    ASSERT_EQ(details.previews.size(), 2u);
    EXPECT_EQ(details.previews[0].page, 1);
    EXPECT_EQ(details.previews[0].format, "JPEG");
    // These are the declared numbers. The sample's picture data stops before any frame header, so
    // it has no size of its own to put in their place.
    EXPECT_EQ(details.previews[0].width, 512);
    EXPECT_EQ(details.previews[0].height, 256);
    // The base64 text as stored, its line break included.
    EXPECT_EQ(details.previews[0].image, "/9j/4AAQSkZJRgABAgEASABIAAD/\n7QAsUGhvdG9zaG9w");
    EXPECT_EQ(details.previews[1].page, 2);
}

// All but the previews' images, which are left out.
void expectTheSameApartFromImages(const XmpDetails& left, const XmpDetails& kept) {
    // The problem comes first: two parses that both failed would agree on their empty lists, so
    // callers also check that the kept result has its previews.
    EXPECT_EQ(left.problem, kept.problem);
    EXPECT_EQ(left.creatorTool, kept.creatorTool);
    EXPECT_EQ(left.created, kept.created);
    EXPECT_EQ(left.modified, kept.modified);
    // An ASSERT in a helper leaves only the helper, not the test that called it. The caller's loop
    // therefore goes on to its next packet after a mismatch here.
    ASSERT_EQ(left.history.size(), kept.history.size());
    for (std::size_t i = 0; i < left.history.size(); ++i)
        EXPECT_EQ(left.history[i].agent + left.history[i].when,
                  kept.history[i].agent + kept.history[i].when);
    ASSERT_EQ(left.fonts.size(), kept.fonts.size());
    for (std::size_t i = 0; i < left.fonts.size(); ++i)
        EXPECT_EQ(left.fonts[i].name + left.fonts[i].face, kept.fonts[i].name + kept.fonts[i].face);
    ASSERT_EQ(left.links.size(), kept.links.size());
    for (std::size_t i = 0; i < left.links.size(); ++i)
        EXPECT_EQ(left.links[i].url, kept.links[i].url);
    ASSERT_EQ(left.previews.size(), kept.previews.size());
    for (std::size_t i = 0; i < left.previews.size(); ++i) {
        EXPECT_EQ(left.previews[i].page, kept.previews[i].page);
        EXPECT_EQ(left.previews[i].format, kept.previews[i].format);
        EXPECT_EQ(left.previews[i].width, kept.previews[i].width);
        EXPECT_EQ(left.previews[i].height, kept.previews[i].height);
        // Checked against an empty string and not against the other result, since this is the one
        // field meant to differ. It holds for the blank image too.
        EXPECT_EQ(left.previews[i].image, "");
    }
}

// Replaces every occurrence, working on its own copy of the text. Changing xmpGImg to img thus
// renames the namespace declaration together with the tags that use it, and the packet stays
// well-formed. The text to look for must not be empty: an empty string is found at every position
// and the loop would not end.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A JPEG of 40 by 30 pixels, as far as its headers go (start, frame and scan headers, end), in
// base64 with a line break where InDesign writes one.
constexpr char jpegOf40By30[] = "/9j/wAALCAAeACgBAREA/9oACAEB&#xA;AAA/AAD/2Q==";

// The size in the picture wins over xmpGImg:width and xmpGImg:height: the first preview is
// declared as 512 by 256 and must come out as 40 by 30.
TEST(XmpDetails, previewsGiveTheSizeOfTheirJpegRatherThanTheDeclaredOne) {
    // The first preview's picture says 40 by 30; the second's ends before its frame header.
    const std::string packet =
        replaced(samplePacket, "/9j/4AAQSkZJRgABAgEASABIAAD/&#xA;7QAsUGhvdG9zaG9w", jpegOf40By30);
    // Both modes have to agree. With the images left out the size still comes from the picture, so
    // its header must be read before its text is dropped.
    for (const PreviewImages images : {PreviewImages::Kept, PreviewImages::LeftOut}) {
        const XmpDetails details = parseXmpDetails(packet, images);
        ASSERT_EQ(details.previews.size(), 2u);
        EXPECT_EQ(details.previews[0].width, 40);
        EXPECT_EQ(details.previews[0].height, 30);
        // With no frame header to read, the declared 256 by 256 stands.
        EXPECT_EQ(details.previews[1].width, 256);
        EXPECT_EQ(details.previews[1].height, 256);
    }
}

TEST(XmpDetails, withTheImagesLeftOutAreTheSameApartFromThem) {
    // The images under another prefix; an image whose text is blank, which stays as it is.
    for (const std::string& packet :
         {std::string(samplePacket), replaced(samplePacket, "xmpGImg", "img"),
          replaced(samplePacket, "/9j/AAAA", " ")}) {
        // Without a second argument the images are kept, which the check of the first image below
        // confirms.
        const XmpDetails kept = parseXmpDetails(packet);
        const XmpDetails left = parseXmpDetails(packet, PreviewImages::LeftOut);
        ASSERT_EQ(kept.previews.size(), 2u);
        // Makes sure the comparison is with a parse that really carried images. The replacements
        // touch only the prefix or the second image, so the first one reads the same in all three
        // packets.
        EXPECT_EQ(kept.previews[0].image, "/9j/4AAQSkZJRgABAgEASABIAAD/\n7QAsUGhvdG9zaG9w");
        expectTheSameApartFromImages(left, kept);
    }
}

// A packet that lacks an element is not a broken one: the problem stays None, single values test
// as false and lists are empty.
TEST(XmpDetails, leaveOutWhatThePacketDoesNotHold) {
    const XmpDetails details = parseXmpDetails(testing::xmpPacketNamed("only a tool"));
    EXPECT_EQ(details.problem, XmpProblem::None);
    EXPECT_EQ(details.creatorTool, "only a tool");
    EXPECT_FALSE(details.created);
    EXPECT_FALSE(details.modified);
    EXPECT_TRUE(details.history.empty());
    EXPECT_TRUE(details.fonts.empty());
    EXPECT_TRUE(details.links.empty());
    EXPECT_TRUE(details.previews.empty());
}

TEST(XmpDetails, ofABrokenPacketSayWhy) {
    // The 100000 opening tags are matched by as many closing ones, so this text is well-formed and
    // its depth is the only reason for it to fail.
    const std::string deep = [] {
        std::string xml = "<a>";
        for (int i = 0; i < 100000; ++i)
            xml += "<b>";
        for (int i = 0; i < 100000; ++i)
            xml += "</b>";
        return xml + "</a>";
    }();
    // Cut inside an element; not XML at all; nested deeper than the toolkit can take.
    for (const std::string& packet : {std::string(samplePacket).substr(0, 1500),
                                      std::string("<?xpacket begin=\x01\xFF\xFE"), deep}) {
        // The three kinds of damage share one problem and one message; a caller cannot tell them
        // apart. For the deep packet the point is also that the call returns at all instead of
        // exhausting the stack.
        const XmpDetails details = parseXmpDetails(packet);
        EXPECT_EQ(details.problem, XmpProblem::Unparsable);
        EXPECT_EQ(details.error, "the document's XMP cannot be parsed");
        // The creator tool of the cut packet stands complete, well before the cut, yet a failed
        // parse does not hand it out.
        EXPECT_FALSE(details.creatorTool);
    }
}

TEST(XmpDetails, areTheSameWhenParsedOnSeveralThreadsAtOnce) {
    // Sized before the threads start and not resized afterwards, so the references the threads
    // hold stay valid.
    std::vector<XmpDetails> results(4);
    std::vector<std::thread> threads;
    // The lambda's reference is bound to the vector's element, not to the loop variable, so it
    // outlives the iteration. Each thread writes to its own element, which leaves the parser as
    // the only thing they share and needs no lock here.
    for (auto& result : results)
        threads.emplace_back([&result] {
            // Twenty rounds on each of four threads, 80 parses in all, make it likely that some
            // overlap.
            for (int round = 0; round < 20; ++round)
                result = parseXmpDetails(samplePacket);
        });
    // Joining comes before the results are read; it also makes the threads' writes visible to this
    // one.
    for (auto& thread : threads)
        thread.join();
    for (const auto& result : results) {
        EXPECT_EQ(result.fonts.size(), 2u);
        EXPECT_EQ(result.history.size(), 2u);
        EXPECT_EQ(result.previews.size(), 2u);
    }
}

// The first object holds a complete packet too, behind other data in its stream. Taking the first
// packet found in the file would give the creator tool "picture".
TEST(XmpDetails, ofADocumentComeFromItsOwnPacket) {
    TemporaryDirectory dir;
    const auto path = ObjectDocument(DocumentBuilder::bigEndian(20), 3)
                          .object(std::string("thumbnail ") + testing::xmpPacketNamed("picture"))
                          .xmpObject(samplePacket, true)
                          .pad()
                          .writeTo(dir.path(), "a.indd");
    const XmpDetails details = readXmpDetails(path);
    EXPECT_EQ(details.creatorTool, "Adobe InDesign 20.0 (Macintosh)");
    EXPECT_EQ(details.fonts.size(), 2u);

    // The previews are read from the file by a call of their own, and this one does carry the
    // images.
    const PagePreviews previews = readPagePreviews(path);
    EXPECT_EQ(previews.problem, XmpProblem::None);
    ASSERT_EQ(previews.pages.size(), 2u);
    EXPECT_EQ(previews.pages[1].image, "/9j/AAAA");
}

// The document itself is readable here, so what is reported is the absence of a packet. Both ways
// of reading must give the same problem.
TEST(XmpDetails, ofADocumentWithoutXmpSayWhatIsMissing) {
    TemporaryDirectory dir;
    const auto path = ObjectDocument(DocumentBuilder::littleEndian(13), 3)
                          .object("no packet")
                          .pad()
                          .writeTo(dir.path(), "a.indd");
    const XmpDetails details = readXmpDetails(path);
    EXPECT_EQ(details.problem, XmpProblem::NoPacket);
    EXPECT_EQ(details.error, "the document holds no XMP");
    EXPECT_EQ(readPagePreviews(path).problem, XmpProblem::NoPacket);
}

} // namespace
} // namespace paginox
