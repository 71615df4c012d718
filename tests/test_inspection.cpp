/*
 * Writes made-up documents into temporary folders, inspects them and compares what comes back.
 * DocumentBuilder sets header bytes and build records, inspectDocument returns facts, a failure or
 * a cancellation, and labelsFor turns facts into the four strings a user sees. Many tables of rows
 * share one test body, InspectionTest, so a new case for the labels needs only a row. The tests
 * near the end go past the labels: they count calls of the yield callback, measure the bytes read
 * from a huge sparse file and try paths that cannot be read as documents.
 */
#include "document_builder.h"

#include <paginox/inspection.h>
#include <paginox/result_labels.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

using paginox::DocumentFacts;
using paginox::inspectDocument;
using paginox::InspectionCancelled;
using paginox::InspectionFailure;
using paginox::kindOfName;
using paginox::labelsFor;
using paginox::ResultLabels;
using paginox::testing::DocumentBuilder;
using paginox::testing::scanBlockSize;
using paginox::testing::scanStart;
using paginox::testing::scanStep;
using paginox::testing::TemporaryDirectory;

namespace {

// U+FFFD in UTF-8. One stands for each byte that cannot be shown, not for each character: the two
// bytes of an accented letter in a build string give two of them.
constexpr char replacement[] = "\xEF\xBF\xBD";

// The rows tell only whether a name has a kind, not which kind it is.
struct NameCase {
    const char* name;
    bool accepted;
};

class NameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameTest, acceptsOnlyNamesEndingInTheExtensionOfAKind) {
    // Letter case does not matter and only the last extension counts: "Mixed.InDd" is accepted and
    // "a.indd.pdf" is not. The dot is required, so "indd" fails, while ".indd" passes with nothing
    // before the dot.
    EXPECT_EQ(kindOfName(GetParam().name).has_value(), GetParam().accepted) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameTest,
    ::testing::Values(NameCase{"brochure.indd", true}, NameCase{"BROCHURE.INDD", true},
                      NameCase{"Mixed.InDd", true}, NameCase{".indd", true},
                      NameCase{"template.indt", true}, NameCase{"TEMPLATE.INDT", true},
                      NameCase{"brochure.pdf", false}, NameCase{"brochureindd", false},
                      NameCase{"indd", false}, NameCase{"a.indd.pdf", false},
                      NameCase{"a.indt.pdf", false}, NameCase{"a.ind", false},
                      NameCase{"export.IDML", true}, NameCase{"a.idms", true},
                      NameCase{"a.icml", true}, NameCase{"a.inx", true}, NameCase{"a.indb", true},
                      NameCase{"a.Indl", true}, NameCase{"a.idml.zip", false},
                      NameCase{"", false}));

// A file named by the user: its name, whether it holds a document, and whether it is taken.
struct CandidateCase {
    // A known extension settles the matter without a look at the content, as "brochure.INDT"
    // shows. A name without an extension is decided by its content, and any other extension in the
    // table is refused even for a real document.
    const char* name;
    bool holdsDocument;
    bool taken;
};

class CandidateTest : public ::testing::TestWithParam<CandidateCase> {};

TEST_P(CandidateTest, takesDocumentNamesAndExtensionlessDocuments) {
    TemporaryDirectory dir;
    // The text is 23 bytes long, so it covers the 16-byte signature at the start and leaves the
    // version bytes behind it as they were. What differs between the two files is therefore the
    // signature, not the version.
    const auto path = GetParam().holdsDocument
                          ? DocumentBuilder::littleEndian(19).writeTo(dir.path(), GetParam().name)
                          : DocumentBuilder::littleEndian(19)
                                .put(0, "%PDF-1.7 not a document")
                                .writeTo(dir.path(), GetParam().name);
    EXPECT_EQ(paginox::isDocumentCandidate(path), GetParam().taken) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Files, CandidateTest,
                         ::testing::Values(CandidateCase{"brochure.indd", true, true},
                                           CandidateCase{"brochure.INDT", false, true},
                                           CandidateCase{"attachment", true, true},
                                           CandidateCase{"attachment", false, false},
                                           CandidateCase{"brochure.pdf", true, false},
                                           CandidateCase{"brochure.indd.bin", true, false}));

TEST(NotADocumentTest, hasNoVersionWhateverItsBytesSay) {
    TemporaryDirectory dir;
    // A PNG's signature, then bytes that are not zero where a document holds its versions.
    std::string png("\x89PNG\r\n\x1A\n", 8);
    // 48 bytes reach past the major version in both layouts, at byte 29 or byte 32. A version
    // taken without regard to the signature would show up as 0xAA, that is 170.
    png.resize(48, '\xAA');
    for (const std::string& bytes : {png, std::string()}) {
        // The stream is a temporary, so it is closed and its bytes written out before the
        // inspection in the next statement. Opening it also empties the file, which makes the
        // second round a file of no bytes.
        std::ofstream(dir.path() / "picture.indd", std::ios::binary) << bytes;
        const auto outcome = inspectDocument(dir.path() / "picture.indd");
        // Not being a document is a finding, not a failure: the outcome holds facts with
        // isDocument false. Any other outcome makes std::get throw and fails the test.
        const auto& facts = std::get<DocumentFacts>(outcome);
        EXPECT_FALSE(facts.isDocument);
        // The message is evaluated only when the check fails, which is when the optional has a
        // value, so the dereference is never reached on an empty one.
        EXPECT_FALSE(facts.major) << *facts.major;
        EXPECT_FALSE(facts.minor) << *facts.minor;
    }
}

TEST(UnopenableCandidateTest, anExtensionlessFileThatCannotBeOpenedIsNotTaken) {
    TemporaryDirectory dir;
    // Neither path has an extension, so the name cannot decide and the content has to be looked
    // at. The answer must then be a plain false, not an exception.
    EXPECT_FALSE(paginox::isDocumentCandidate(dir.path() / "missing"));
    std::filesystem::create_directory(dir.path() / "folder");
    EXPECT_FALSE(paginox::isDocumentCandidate(dir.path() / "folder"));
}

// What a result window shows for one document.
struct Expected {
    // The name of the release, or "Ver." and the major version for releases past the named ones. A
    // document without a readable version and a file that is no document have texts of their own.
    std::string release;
    // The file name of the picture. "und.tif" serves every case without a named release, so it
    // does not tell a newer version from an older one or from a file that is no document.
    std::string picture;
    // Three results are kept apart: "不明" when no edition was found, "Not understand" when an
    // edition byte was found but has no known meaning, and an empty string when the version is
    // older than CS or unreadable, or the file is no document.
    std::string edition;
    std::string build;
};

struct DocumentCase {
    // Free text for the failure output. It holds spaces and punctuation, so it is not used as the
    // test's name.
    const char* description;
    // A function rather than a finished document, so the bytes are made only while the row's own
    // test runs and the table itself stays small.
    std::function<DocumentBuilder()> document;
    Expected expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DocumentCase. Without it a failing row would be printed as the raw bytes of the struct, since
// std::function has no printed form.
void PrintTo(const DocumentCase& c, std::ostream* out) {
    *out << c.description;
}

class InspectionTest : public ::testing::TestWithParam<DocumentCase> {
protected:
    // GoogleTest makes a new fixture object for each row, so every row writes its "doc.indd" into
    // a folder of its own.
    TemporaryDirectory directory;
};

// Records a failure and returns empty facts, so that a caller can go on comparing labels without
// handling the variant. ADD_FAILURE is used because the fatal assertions need a function that
// returns void.
DocumentFacts inspectOrFail(const std::filesystem::path& path) {
    auto outcome = inspectDocument(path);
    if (auto* failure = std::get_if<InspectionFailure>(&outcome))
        ADD_FAILURE() << "inspection failed: " << failure->reason;
    return std::get_if<DocumentFacts>(&outcome) ? std::get<DocumentFacts>(outcome)
                                                : DocumentFacts{};
}

TEST_P(InspectionTest, showsWhatTheDocumentRecords) {
    const auto path = GetParam().document().writeTo(directory.path(), "doc.indd");
    const ResultLabels labels = labelsFor(inspectOrFail(path));
    const Expected& expected = GetParam().expected;
    EXPECT_EQ(labels.release, expected.release);
    EXPECT_EQ(labels.picture, expected.picture);
    EXPECT_EQ(labels.edition, expected.edition);
    EXPECT_EQ(labels.build, expected.build);
}

// Blocks of the scan begin at scanStart and lie scanStep apart. A record in farBlock is met only
// after eight earlier blocks have failed to end the scan.
constexpr std::size_t secondBlock = scanStart + scanStep;
constexpr std::size_t farBlock = scanStart + 8 * scanStep;

// Emptying the builder first drops the header it came with, so the file holds exactly the given
// bytes and may be shorter than a signature.
DocumentBuilder withBytes(std::string bytes) {
    auto builder = DocumentBuilder::littleEndian(0);
    builder.resize(0);
    return builder.put(0, bytes);
}

// A little-endian document's header whose other bytes the test sets.
DocumentBuilder withHeaderBytes() {
    // The rows put different versions at bytes 29 and 32, so the release shown tells which layout
    // was read. With 5 at byte 29 and 8 at byte 32, CS3 means little-endian; a big-endian reading
    // would give CS6.
    return DocumentBuilder::littleEndian(0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(HeaderReleases, InspectionTest, ::testing::Values(
    DocumentCase{"big-endian version 5 is CS3; bytes 30-32 are ignored",
        [] { return DocumentBuilder::bigEndian(5).put(29, "\x09\x09\x09"); },
        {"Adobe InDesign CS3", "cs3.tif", "不明", "不明"}},
    DocumentCase{"little-endian version 3 is CS",
        [] { return DocumentBuilder::littleEndian(3); },
        {"Adobe InDesign CS", "cs.tif", "不明", "不明"}},
    DocumentCase{"little-endian version 4 is CS2",
        [] { return DocumentBuilder::littleEndian(4); },
        {"Adobe InDesign CS2", "cs2.tif", "不明", "不明"}},
    DocumentCase{"version 6 is CS4",
        [] { return DocumentBuilder::bigEndian(6); },
        {"Adobe InDesign CS4", "cs4.tif", "不明", "不明"}},
    DocumentCase{"version 7.0 is CS5",
        [] { return DocumentBuilder::littleEndian(7, 0); },
        {"Adobe InDesign CS5", "cs5.tif", "不明", "不明"}},
    DocumentCase{"little-endian version 7.5 is CS5.5",
        [] { return DocumentBuilder::littleEndian(7, 5); },
        {"Adobe InDesign CS5.5", "cs55.tif", "不明", "不明"}},
    DocumentCase{"big-endian version 7.5 is CS5.5: the minor's low byte comes last",
        [] { return DocumentBuilder::bigEndian(7, 5); },
        {"Adobe InDesign CS5.5", "cs55.tif", "不明", "不明"}},
    DocumentCase{"big-endian version 7 with 5 in the minor's high byte is CS5.5",
        [] { return DocumentBuilder::bigEndian(7).put(33, "\x05"); },
        {"Adobe InDesign CS5.5", "cs55.tif", "不明", "不明"}},
    DocumentCase{"a big-endian minor's high byte of 5 counts whatever its low byte holds",
        [] { return DocumentBuilder::bigEndian(7, 3).put(33, "\x05"); },
        {"Adobe InDesign CS5.5", "cs55.tif", "不明", "不明"}},
    DocumentCase{"a big-endian 5 between the minor's high and low bytes does not make CS5.5",
        [] { return DocumentBuilder::bigEndian(7).put(34, "\x05\x05"); },
        {"Adobe InDesign CS5", "cs5.tif", "不明", "不明"}},
    DocumentCase{"minor version 5 means nothing for another version",
        [] { return DocumentBuilder::bigEndian(8, 5); },
        {"Adobe InDesign CS6", "cs6.tif", "不明", "不明"}},
    DocumentCase{"version 9 is CC",
        [] { return DocumentBuilder::littleEndian(9); },
        {"Adobe InDesign CC", "cc.tif", "不明", "不明"}},
    DocumentCase{"version 2 is older than CS and leaves the build label alone",
        [] { return DocumentBuilder::littleEndian(2); },
        {"InDesign CSより下位", "und.tif", "", "サブバージョン不明"}},
    DocumentCase{"version 0 is older than CS",
        [] { return DocumentBuilder::bigEndian(0); },
        {"InDesign CSより下位", "und.tif", "", "サブバージョン不明"}},
    DocumentCase{"version 22 is named by its number",
        [] { return DocumentBuilder::bigEndian(22); },
        {"Ver.22", "und.tif", "不明", "不明"}},
    DocumentCase{"version 255 is named by its number",
        [] { return DocumentBuilder::littleEndian(255); },
        {"Ver.255", "und.tif", "不明", "不明"}},
    DocumentCase{"byte-order byte 0xFF selects the little-endian layout",
        [] { return withHeaderBytes().put(24, "\xFF").put(29, "\x05").put(32, "\x08"); },
        {"Adobe InDesign CS3", "cs3.tif", "不明", "不明"}},
    DocumentCase{"byte-order byte 0x00 selects the little-endian layout",
        [] { return withHeaderBytes().put(24, std::string(1, '\0')).put(29, "\x06").put(32, "\x08"); },
        {"Adobe InDesign CS4", "cs4.tif", "不明", "不明"}},
    DocumentCase{"a header of the signature alone has no version",
        [] { return DocumentBuilder::littleEndian(5).resize(16); },
        {"バージョン不明", "und.tif", "", "サブバージョン不明"}},
    DocumentCase{"a little-endian header of 29 bytes stops short of the version byte",
        [] { return DocumentBuilder::littleEndian(5).resize(29); },
        {"バージョン不明", "und.tif", "", "サブバージョン不明"}},
    DocumentCase{"a little-endian header of 30 bytes holds the version byte",
        [] { return DocumentBuilder::littleEndian(5).resize(30); },
        {"Adobe InDesign CS3", "cs3.tif", "不明", "不明"}},
    DocumentCase{"a big-endian header of 32 bytes stops short of the version byte",
        [] { return DocumentBuilder::bigEndian(5).resize(32); },
        {"バージョン不明", "und.tif", "", "サブバージョン不明"}},
    DocumentCase{"a document of exactly 40960 bytes has no block to scan",
        [] { return DocumentBuilder::bigEndian(5).resize(scanStart); },
        {"Adobe InDesign CS3", "cs3.tif", "不明", "不明"}}));

INSTANTIATE_TEST_SUITE_P(BuildRecords, InspectionTest, ::testing::Values(
    DocumentCase{"a 7.5 build makes a CS5 document CS5.5",
        [] { return DocumentBuilder::bigEndian(7).buildRecord(scanStart, 0x00, "7.5.4.103ZZ"); },
        {"Adobe InDesign CS5.5", "cs55.tif", "Macintosh Edition", "7.5.4.103"}},
    DocumentCase{"a 7.0 build keeps the release of the header",
        [] { return DocumentBuilder::bigEndian(7).buildRecord(scanStart, 0x00, "7.0.4.553"); },
        {"Adobe InDesign CS5", "cs5.tif", "Macintosh Edition", "7.0.4.553"}},
    DocumentCase{"edition byte 0x01 is the Windows edition",
        [] { return DocumentBuilder::littleEndian(6).buildRecord(scanStart, 0x01, "6.0.6.622"); },
        {"Adobe InDesign CS4", "cs4.tif", "Windows Edition", "6.0.6.622"}},
    DocumentCase{"edition byte 0x03 is the Windows edition",
        [] { return DocumentBuilder::bigEndian(8).buildRecord(scanStart, 0x03, "8.0.1.406"); },
        {"Adobe InDesign CS6", "cs6.tif", "Windows Edition", "8.0.1.406"}},
    DocumentCase{"edition byte 0x02 is not understood",
        [] { return DocumentBuilder::littleEndian(9).buildRecord(scanStart, 0x02, "9.2.0.999"); },
        {"Adobe InDesign CC", "cc.tif", "Not understand", "9.2.0.999"}},
    DocumentCase{"a big-endian info field of 12 bytes still holds its edition byte",
        [] { return DocumentBuilder::bigEndian(5).buildRecord(scanStart, 0x01, "5.0.4.682", 12); },
        {"Adobe InDesign CS3", "cs3.tif", "Windows Edition", "5.0.4.682"}},
    DocumentCase{"a big-endian info field of 11 bytes is too short for an edition byte",
        [] { auto d = DocumentBuilder::bigEndian(5);
             // Written by hand to get a field one byte short of the 12 this layout needs. The
             // separator is "@" and tab here, and tab and "@" in little-endian documents. All
             // bytes of the field are zero, and a zero edition byte would mean Macintosh, so "Not
             // understand" shows that no byte of the short field was taken for an edition.
             return d.put(scanStart, std::string(d.buildMarker()) + "@\t" + std::string(11, '\0') +
                                     "@\t5.0.4.682"); },
        {"Adobe InDesign CS3", "cs3.tif", "Not understand", "5.0.4.682"}},
    DocumentCase{"a little-endian info field of 12 bytes is too short for an edition byte",
        [] { auto d = DocumentBuilder::littleEndian(5);
             // The little-endian layout needs 13 bytes, one more than the big-endian one, so the
             // same 12 bytes that suffice there are too few here.
             return d.put(scanStart, std::string(d.buildMarker()) + "\t@" + std::string(12, '\0') +
                                     "\t@5.0.4.682"); },
        {"Adobe InDesign CS3", "cs3.tif", "Not understand", "5.0.4.682"}},
    DocumentCase{"with three separators the info field lies between the last two",
        [] { return DocumentBuilder::littleEndian(6).put(scanStart, "\t@AAAAAAAAAAAAAAAAAAAAAA")
                        .buildRecord(scanStart + 100, 0x01, "6.0.0.352"); },
        {"Adobe InDesign CS4", "cs4.tif", "Windows Edition", "6.0.0.352"}},
    DocumentCase{"a marker across the start of the second block is found in the first",
        [] { return DocumentBuilder::bigEndian(6).buildRecord(secondBlock - 3, 0x00, "6.0.3.507"); },
        {"Adobe InDesign CS4", "cs4.tif", "Macintosh Edition", "6.0.3.507"}},
    DocumentCase{"a marker without a separator in its block does not end the scan",
        [] { auto d = DocumentBuilder::bigEndian(6);
             // A marker with nothing after it. If a marker alone ended the scan, the complete
             // record in the ninth block would never be reached.
             d.put(scanStart, d.buildMarker());
             return d.buildRecord(farBlock, 0x01, "6.0.4.578"); },
        {"Adobe InDesign CS4", "cs4.tif", "Windows Edition", "6.0.4.578"}},
    DocumentCase{"separators without a marker in their block do not end the scan",
        [] { return DocumentBuilder::littleEndian(8)
                        .put(scanStart, "\t@" + std::string(20, '\0') + "\t@WRONGBLD")
                        .buildRecord(farBlock, 0x01, "8.0.2.413"); },
        {"Adobe InDesign CS6", "cs6.tif", "Windows Edition", "8.0.2.413"}},
    DocumentCase{"a CS document ends its scan at the CS build marker, with no build marker",
        [] { return DocumentBuilder::littleEndian(3)
                        .put(secondBlock + 2000, "\t@" + std::string(20, '\0') + "\t@3.0.1.234"); },
        {"Adobe InDesign CS", "cs.tif", "Macintosh Edition", "3.0.1.234"}},
    DocumentCase{"bytes of the build string outside printable ASCII show as replacement characters",
        [] { return DocumentBuilder::bigEndian(7).buildRecord(scanStart, 0x00, "7.5\t\n\xC3\xA9" "ab"); },
        {"Adobe InDesign CS5.5", "cs55.tif", "Macintosh Edition",
         std::string("7.5") + replacement + replacement + replacement + replacement + "ab"}},
    DocumentCase{"a build record at the very end of the document gives a short build string",
        [] { return DocumentBuilder::littleEndian(6).buildRecord(scanStart + 10000, 0x00, "6.0"); },
        {"Adobe InDesign CS4", "cs4.tif", "Macintosh Edition", "6.0"}}));

// No row here has a build marker, so the block scan passes every block and a second search looks
// for a field that starts with the version number. In the first row the info field is all "x",
// which is no known edition, hence "Not understand" beside a good build. When that search fails
// too, the first nine bytes of the last block are shown: "ABCDEFGHIJKL" becomes "ABCDEFGHI".
INSTANTIATE_TEST_SUITE_P(Rescans, InspectionTest, ::testing::Values(
    DocumentCase{"without a build marker the record is found again by its version number",
        [] { return DocumentBuilder::littleEndian(7)
                        .put(farBlock, "\t@" + std::string(20, 'x') + "\t@7.0.4.553")
                        .resize(farBlock + 20 * scanStep); },
        {"Adobe InDesign CS5", "cs5.tif", "Not understand", "7.0.4.553"}},
    DocumentCase{"a rescan finds the edition and a CS5.5 build",
        [] { auto d = DocumentBuilder::littleEndian(7);
             std::string info(20, 'x');
             // The edition byte is the thirteenth from the end of a little-endian info field, here
             // index 7 of 20. The value 1 means Windows.
             info[20 - 13] = '\x01';
             return d.put(farBlock, "\t@" + info + "\t@7.5.1.102").resize(farBlock + 20 * scanStep); },
        {"Adobe InDesign CS5.5", "cs55.tif", "Windows Edition", "7.5.1.102"}},
    DocumentCase{"a rescan without fields shows the start of the last block",
        [] { return DocumentBuilder::bigEndian(8).put(scanStart, "ABCDEFGHIJKL")
                        .resize(scanStart + scanBlockSize); },
        {"Adobe InDesign CS6", "cs6.tif", "不明", "ABCDEFGHI"}}));

// Only the release has a text; edition and build are empty, unlike those of a document whose
// edition and build are unknown.
const Expected notADocument{"InDesign書類ではありません", "und.tif", "", ""};

// The signature has to be complete and exact before anything else counts. One byte too few is
// enough to refuse a file, and so is a wrong sixteenth byte, even with a valid version and a full
// build record behind it.
INSTANTIATE_TEST_SUITE_P(NotDocuments, InspectionTest, ::testing::Values(
    DocumentCase{"an empty file", [] { return withBytes(""); }, notADocument},
    DocumentCase{"a text file", [] { return withBytes(std::string(50000, 'a')); }, notADocument},
    DocumentCase{"15 bytes of the signature",
        [] { return withBytes(std::string(paginox::testing::documentSignature.substr(0, 15))); },
        notADocument},
    DocumentCase{"a CS3 header whose signature ends in a wrong byte",
        [] { return DocumentBuilder::bigEndian(5).put(15, "\x1E").buildRecord(scanStart, 0, "5.0.4.682"); },
        notADocument}));

// Where a record's '@' lies: far beyond the first scan block, so the block scan never ends on it.
constexpr std::size_t recordAt = 200000;
// The first read is 64 KiB long: a record across its end is split between two reads.
constexpr std::size_t firstReadEnd = 64 * 1024;

INSTANTIATE_TEST_SUITE_P(BuildRecordChoices, InspectionTest, ::testing::Values(
    DocumentCase{"the highest build of the header's minor version wins, by number",
        [] { return DocumentBuilder::littleEndian(13, 1)
                        .taggedBuild(recordAt, 0, "13.0.9.1")
                        .taggedBuild(recordAt + 100, 1, "13.1.0.76")
                        .taggedBuild(recordAt + 200, 0, "13.1.0.9")
                        .taggedBuild(recordAt + 300, 0, "14.0.0.1")
                        .taggedBuild(recordAt + 400, 0, "12.9.9.999"); },
        {"Adobe InDesign CC 2018", "cc2018.tif", "Windows Edition", "13.1.0.76"}},
    DocumentCase{"without a record of the header's minor, the highest of its major wins",
        [] { return DocumentBuilder::bigEndian(13, 2)
                        .taggedBuild(recordAt, 1, "13.1.0.76")
                        .taggedBuild(recordAt + 100, 0, "13.0.1.207"); },
        {"Adobe InDesign CC 2018", "cc2018.tif", "Windows Edition", "13.1.0.76"}},
    DocumentCase{"a developer build's letter does not count: the first of equal builds stands",
        [] { return DocumentBuilder::littleEndian(19)
                        .taggedBuild(recordAt, 0, "19.0.0.151D")
                        .taggedBuild(recordAt + 100, 1, "19.0.0.151"); },
        {"Adobe InDesign 2024", "2024.tif", "Macintosh Edition", "19.0.0.151D"}},
    DocumentCase{"of equal builds the first whose edition is understood stands",
        [] { return DocumentBuilder::bigEndian(16)
                        .taggedBuild(recordAt, 7, "16.4.0.55")
                        .taggedBuild(recordAt + 100, 3, "16.4.0.55")
                        .taggedBuild(recordAt + 200, 0, "16.4.0.55"); },
        {"Adobe InDesign 2021", "2021.tif", "Windows Edition", "16.4.0.55"}},
    DocumentCase{"an edition code of 7 is not understood",
        [] { return DocumentBuilder::littleEndian(20).taggedBuild(recordAt, 7, "20.4.1.4"); },
        {"Adobe InDesign 2025", "2025.tif", "Not understand", "20.4.1.4"}},
    DocumentCase{"a build of 13 characters",
        [] { return DocumentBuilder::littleEndian(19, 10).taggedBuild(recordAt, 1, "19.10.100.123"); },
        {"Adobe InDesign 2024", "2024.tif", "Windows Edition", "19.10.100.123"}},
    DocumentCase{"tags whose bytes are not a well-formed build are not records",
        [] { return DocumentBuilder::littleEndian(18)
                        .taggedBuild(recordAt, 0, "18.0.0.312")
                        .taggedBuild(recordAt + 100, 1, "18.9.0.1 ")
                        .taggedBuild(recordAt + 200, 1, "18.9.0")
                        .taggedBuild(recordAt + 300, 1, "18.9.0.1AB")
                        .taggedBuild(recordAt + 400, 1, "18.9..1")
                        .put(recordAt + 500, std::string("\x09@18.9.0.1", 11) + "\x0A@18.9.0.2"); },
        {"Adobe InDesign 2023", "2023.tif", "Macintosh Edition", "18.0.0.312"}},
    DocumentCase{"a record in the document's last bytes",
        [] { return DocumentBuilder::bigEndian(14).resize(recordAt).taggedBuild(recordAt, 0, "14.0.3.422"); },
        {"Adobe InDesign CC 2019", "cc2019.tif", "Macintosh Edition", "14.0.3.422"}},
    DocumentCase{"a record cut off by the document's end is no record",
        [] { return DocumentBuilder::bigEndian(14).taggedBuild(recordAt, 0, "14.0.3.422").resize(recordAt + 10); },
        {"Adobe InDesign CC 2019", "cc2019.tif", "不明", "不明"}},
    DocumentCase{"a build across the seam between two reads",
        [] { return DocumentBuilder::littleEndian(15).taggedBuild(firstReadEnd - 4, 1, "15.1.2.3")
                        .resize(3 * firstReadEnd); },
        {"Adobe InDesign 2020", "2020.tif", "Windows Edition", "15.1.2.3"}},
    DocumentCase{"an edition code and its record on both sides of the seam",
        [] { return DocumentBuilder::bigEndian(17).taggedBuild(firstReadEnd + 5, 3, "17.0.0.153")
                        .resize(3 * firstReadEnd); },
        {"Adobe InDesign 2022", "2022.tif", "Windows Edition", "17.0.0.153"}},
    DocumentCase{"records of other majors only leave edition and build unknown",
        [] { return DocumentBuilder::littleEndian(21).taggedBuild(recordAt, 0, "20.4.1.4"); },
        {"Adobe InDesign 2026", "2026.tif", "不明", "不明"}}));

// Releases past the named ones keep their number and picture, and take edition and build from
// their records as the named ones do.
INSTANTIATE_TEST_SUITE_P(LaterReleases, InspectionTest, ::testing::Values(
    DocumentCase{"a little-endian major 22 takes its record",
        [] { return DocumentBuilder::littleEndian(22).taggedBuild(recordAt, 1, "22.0.0.111"); },
        {"Ver.22", "und.tif", "Windows Edition", "22.0.0.111"}},
    DocumentCase{"a big-endian major 22 takes its record",
        [] { return DocumentBuilder::bigEndian(22).taggedBuild(recordAt, 0, "22.0.0.111"); },
        {"Ver.22", "und.tif", "Macintosh Edition", "22.0.0.111"}},
    DocumentCase{"a little-endian major 22 without a record of its own",
        [] { return DocumentBuilder::littleEndian(22)
                        .taggedBuild(recordAt, 1, "21.0.0.90")
                        .taggedBuild(recordAt + 100, 1, "122.0.0.1")
                        .taggedBuild(recordAt + 200, 1, "2.22.0.1")
                        .resize(recordAt + 1000); },
        {"Ver.22", "und.tif", "不明", "不明"}},
    DocumentCase{"a big-endian major 22 without a record of its own",
        [] { return DocumentBuilder::bigEndian(22)
                        .taggedBuild(recordAt, 0, "21.0.0.90")
                        .taggedBuild(recordAt + 100, 0, "122.0.0.1")
                        .taggedBuild(recordAt + 200, 0, "2.22.0.1")
                        .resize(recordAt + 1000); },
        {"Ver.22", "und.tif", "不明", "不明"}},
    DocumentCase{"a later release takes the highest build of its minor version",
        [] { return DocumentBuilder::bigEndian(23, 1)
                        .taggedBuild(recordAt, 0, "23.0.9.900")
                        .taggedBuild(recordAt + 100, 1, "23.1.0.5")
                        .taggedBuild(recordAt + 200, 0, "23.1.0.4"); },
        {"Ver.23", "und.tif", "Windows Edition", "23.1.0.5"}},
    DocumentCase{"a three-digit major takes only records of all its digits",
        [] { return DocumentBuilder::littleEndian(155)
                        .taggedBuild(recordAt, 1, "155.0.0.1")
                        .taggedBuild(recordAt + 100, 0, "255.0.0.9")
                        .resize(recordAt + 1000); },
        {"Ver.155", "und.tif", "Windows Edition", "155.0.0.1"}},
    DocumentCase{"a big-endian three-digit major takes no record of another",
        [] { return DocumentBuilder::bigEndian(155).taggedBuild(recordAt, 0, "255.0.0.9")
                        .resize(recordAt + 1000); },
        {"Ver.155", "und.tif", "不明", "不明"}}));

// A block scan that ends on a stray separator shows whatever follows it.
DocumentBuilder withStraySeparator(DocumentBuilder document, std::uint8_t editionByte,
                                   std::string_view junk) {
    // The record is complete with marker, separators and edition byte, so the block scan ends in
    // its first block. Only the text in the build's place is wrong.
    return document.buildRecord(scanStart, editionByte, junk);
}

INSTANTIATE_TEST_SUITE_P(ScanMends, InspectionTest, ::testing::Values(
    DocumentCase{"a junk build from the scan gives way to the records",
        [] { return withStraySeparator(DocumentBuilder::littleEndian(8), 0x00, "HP ePrint")
                        .taggedBuild(recordAt, 1, "8.0.0.370"); },
        {"Adobe InDesign CS6", "cs6.tif", "Windows Edition", "8.0.0.370"}},
    DocumentCase{"a scan build of another major gives way to the records",
        [] { return withStraySeparator(DocumentBuilder::bigEndian(6), 0x00, "5.0.4.682")
                        .taggedBuild(recordAt, 0, "6.0.6.622"); },
        {"Adobe InDesign CS4", "cs4.tif", "Macintosh Edition", "6.0.6.622"}},
    DocumentCase{"an edition the scan does not understand gives way to the records",
        [] { return withStraySeparator(DocumentBuilder::littleEndian(6), 0x05, "6.0.6.622")
                        .taggedBuild(recordAt, 3, "6.0.7.100"); },
        {"Adobe InDesign CS4", "cs4.tif", "Windows Edition", "6.0.7.100"}},
    DocumentCase{"a record in the header's first 40960 bytes mends a short document",
        [] { return DocumentBuilder::littleEndian(5).taggedBuild(20000, 0, "5.0.4.682"); },
        {"Adobe InDesign CS3", "cs3.tif", "Macintosh Edition", "5.0.4.682"}},
    DocumentCase{"a 7.5 record makes a CS5 document CS5.5",
        [] { return withStraySeparator(DocumentBuilder::littleEndian(7), 0x00, "TEXT.RPLN")
                        .taggedBuild(recordAt, 1, "7.5.4.103"); },
        {"Adobe InDesign CS5.5", "cs55.tif", "Windows Edition", "7.5.4.103"}},
    DocumentCase{"a big-endian minor's high byte of 5 chooses the records of 7.5",
        [] { return DocumentBuilder::bigEndian(7).put(33, "\x05")
                        .taggedBuild(recordAt, 0, "7.0.9.9")
                        .taggedBuild(recordAt + 100, 1, "7.5.0.1"); },
        {"Adobe InDesign CS5.5", "cs55.tif", "Windows Edition", "7.5.0.1"}},
    DocumentCase{"a 7-character record build",
        [] { return withStraySeparator(DocumentBuilder::bigEndian(4), 0x00, "         ")
                        .taggedBuild(recordAt, 1, "4.0.5.1"); },
        {"Adobe InDesign CS2", "cs2.tif", "Windows Edition", "4.0.5.1"}},
    DocumentCase{"a proper scan build stands even where the records hold a higher one",
        [] { return DocumentBuilder::littleEndian(8).buildRecord(scanStart, 0x00, "8.0.0.370")
                        .taggedBuild(recordAt, 1, "8.0.2.413"); },
        {"Adobe InDesign CS6", "cs6.tif", "Macintosh Edition", "8.0.0.370"}},
    DocumentCase{"junk from the scan stands without records",
        [] { return withStraySeparator(DocumentBuilder::littleEndian(8), 0x05, "TEXT.RPLN"); },
        {"Adobe InDesign CS6", "cs6.tif", "Not understand", "TEXT.RPLN"}}));
// clang-format on

// Every release from CC 2014 on, in both layouts, answered by a record far into the document.
struct NamedRelease {
    // Used twice: as the version byte of the header and as the first number of the build.
    int major;
    const char* label;
    const char* picture;
};

class NamedReleaseTest : public ::testing::TestWithParam<NamedRelease> {
protected:
    // Shared by both rounds of a test, so the second document replaces the first under the same
    // name.
    TemporaryDirectory directory;
};

TEST_P(NamedReleaseTest, isNamedWithEditionAndBuildFromItsRecord) {
    const NamedRelease& release = GetParam();
    const std::string build = std::to_string(release.major) + ".0.1.23";
    for (const bool bigEndian : {false, true}) {
        // The header keeps the major in a single byte, hence the cast.
        auto document = bigEndian ? DocumentBuilder::bigEndian(std::uint8_t(release.major))
                                  : DocumentBuilder::littleEndian(std::uint8_t(release.major));
        // The edition code follows the layout: 1 for little-endian, 0 for big-endian. The two
        // rounds thus expect different editions, and a result left over from the first file would
        // be noticed in the second.
        const auto path = document.taggedBuild(recordAt, bigEndian ? 0 : 1, build)
                              .writeTo(directory.path(), "doc.indd");
        const ResultLabels labels = labelsFor(inspectOrFail(path));
        // Both rounds run the same checks, so the message says which layout failed.
        EXPECT_EQ(labels.release, release.label) << "big-endian: " << bigEndian;
        EXPECT_EQ(labels.picture, release.picture);
        EXPECT_EQ(labels.edition, bigEndian ? "Macintosh Edition" : "Windows Edition");
        EXPECT_EQ(labels.build, build);
    }
}

// The year cannot be worked out from the major by one rule: 10 and 11 are 2014 and 2015, but from
// 12 on it is the major plus 2005, so 12 is 2017 and 21 is 2026. "CC" is dropped from 15 on. A new
// release therefore needs a row with its own label and picture.
INSTANTIATE_TEST_SUITE_P(Releases, NamedReleaseTest,
                         ::testing::Values(NamedRelease{10, "Adobe InDesign CC 2014", "cc2014.tif"},
                                           NamedRelease{11, "Adobe InDesign CC 2015", "cc2015.tif"},
                                           NamedRelease{12, "Adobe InDesign CC 2017", "cc2017.tif"},
                                           NamedRelease{13, "Adobe InDesign CC 2018", "cc2018.tif"},
                                           NamedRelease{14, "Adobe InDesign CC 2019", "cc2019.tif"},
                                           NamedRelease{15, "Adobe InDesign 2020", "2020.tif"},
                                           NamedRelease{16, "Adobe InDesign 2021", "2021.tif"},
                                           NamedRelease{17, "Adobe InDesign 2022", "2022.tif"},
                                           NamedRelease{18, "Adobe InDesign 2023", "2023.tif"},
                                           NamedRelease{19, "Adobe InDesign 2024", "2024.tif"},
                                           NamedRelease{20, "Adobe InDesign 2025", "2025.tif"},
                                           NamedRelease{21, "Adobe InDesign 2026", "2026.tif"}));

// The record starts 2100 bytes into the fourth block. The three blocks before it do not end the
// scan and yield once each; the block that ends it does not yield.
TEST(InspectionYieldTest, yieldsOnceForEveryBlockThatDoesNotEndTheScan) {
    TemporaryDirectory directory;
    // The document goes on to forty steps after scanStart, so a scan that ran past the record
    // would yield far more often than three times.
    const auto path = DocumentBuilder::bigEndian(6)
                          .buildRecord(scanStart + 3 * scanStep + 2100, 0x00, "6.0.6.622")
                          .resize(scanStart + 40 * scanStep)
                          .writeTo(directory.path(), "doc.indd");
    int yields = 0;
    // Returning true lets the inspection go on; the callback is otherwise used only to count.
    const auto outcome = inspectDocument(path, [&] {
        ++yields;
        return true;
    });
    ASSERT_TRUE(std::holds_alternative<DocumentFacts>(outcome));
    EXPECT_EQ(std::get<DocumentFacts>(outcome).build, "6.0.6.622");
    // The exact count also shows that nothing yields after the scan has found a proper build.
    EXPECT_EQ(yields, 3);
}

// The parameter is the major version, which decides how the build is looked for.
class CancellationTest : public ::testing::TestWithParam<int> {};

TEST_P(CancellationTest, endsAtTheFirstYieldPointThatSaysStop) {
    TemporaryDirectory directory;
    // The record lies 8 MiB into the document, so both ways of searching come to a second yield
    // point before they can finish.
    const auto path = DocumentBuilder::littleEndian(std::uint8_t(GetParam()))
                          .taggedBuild(8 << 20, 0, std::to_string(GetParam()) + ".0.0.100")
                          .writeTo(directory.path(), "doc.indd");
    int yields = 0;
    // The first call returns true and the second returns false, since the counter is raised before
    // it is compared with 2.
    const auto outcome = inspectDocument(path, [&] { return ++yields < 2; });
    // A cancelled inspection has an outcome of its own. It gives neither the facts gathered so far
    // nor a failure.
    EXPECT_TRUE(std::holds_alternative<InspectionCancelled>(outcome));
    // Exactly two calls mean that the callback is not asked again once it has said stop.
    EXPECT_EQ(yields, 2);
}

// A release found by the block scan, and one found by its records alone.
INSTANTIATE_TEST_SUITE_P(Paths, CancellationTest, ::testing::Values(8, 19));

// Bytes this process has read so far, as the system counts them.
std::uint64_t bytesReadSoFar() {
    // Linux lists counters here as pairs of a key and a number. "rchar" counts the bytes handed
    // over by read calls, even when they come from the page cache, so a file already held in
    // memory does not escape the count.
    std::ifstream io("/proc/self/io");
    // The key is read up to the next white space, so it keeps its colon. The number has to be read
    // for every key, or it would be taken for the next key.
    for (std::string key; io >> key;) {
        std::uint64_t value = 0;
        io >> value;
        if (key == "rchar:")
            return value;
    }
    // Returned where the system offers no such counter.
    return 0;
}

// A document can be far larger than what is stored of it. The test makes one of 64 GiB that is
// nearly all hole and limits how much of it may be read, while the right build is still found near
// its end.
TEST(SparseDocumentTest, holesAreNotRead) {
    TemporaryDirectory directory;
    // The cast comes before the shift because 64 shifted by 30 does not fit in an int of 32 bits.
    constexpr std::uint64_t size = std::uint64_t(64) << 30;
    constexpr std::uint64_t middle = size / 2;
    const auto path = DocumentBuilder::littleEndian(19).writeTo(directory.path(), "sparse.indd");
    // Two build records, far apart in a document that is otherwise one hole; the one near the
    // end is the newer.
    const auto recordBytes = [](std::string_view build) {
        // The record is made in a small scratch document with its "@" at byte 100 and cut out from
        // 14 bytes before it, where the record's first byte lies. The result can be written at any
        // offset of a large file without building that file in memory.
        return DocumentBuilder::littleEndian(19)
            .taggedBuild(100, 1, build)
            .bytes()
            .substr(100 - 14);
    };
    {
        // Opening for both reading and writing keeps the header already in the file; output mode
        // alone would empty it. The enclosing braces close the stream, so its bytes are in the
        // file before the size is changed.
        std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        // Going back 14 bytes puts the "@" exactly at the middle. Seeking past the end and writing
        // there leaves a hole on file systems that support them.
        out.seekp(std::streamoff(middle - 14)) << recordBytes("19.0.0.151");
        out.seekp(std::streamoff(size - 4096)) << recordBytes("19.0.2.10");
    }
    // Extends the file to its full length after the last record without writing any data.
    std::filesystem::resize_file(path, size);
    const int fd = ::open(path.c_str(), O_RDONLY);
    // A file system that does not track holes reports only the one that every file has at its end,
    // so the answer is then the file's size.
    const off_t firstHole = ::lseek(fd, 0, SEEK_HOLE);
    ::close(fd);
    // Without reported holes the inspection could not tell empty stretches from data and would
    // have to read the whole 64 GiB, so the limit below would mean nothing.
    if (firstHole < 0 || std::uint64_t(firstHole) >= size)
        GTEST_SKIP() << "the temporary directory's file system does not report holes";

    // Both readings enclose the inspection alone, so neither the writing of the file nor the
    // search for a hole is counted.
    const std::uint64_t before = bytesReadSoFar();
    const DocumentFacts facts = inspectOrFail(path);
    const std::uint64_t read = bytesReadSoFar() - before;
    EXPECT_EQ(facts.build, "19.0.2.10");
    // 16 MiB is 1/4096 of the file: room for reading in large pieces around the header and the two
    // records, but not for reading through the holes.
    EXPECT_LT(read, std::uint64_t(16) << 20) << "of " << size << " bytes";
}

// The parameter says what lies at the path. It is also shown in the failure message of the outcome
// check.
class UnreadableDocumentTest : public ::testing::TestWithParam<const char*> {};

TEST_P(UnreadableDocumentTest, failsWithoutBlocking) {
    TemporaryDirectory directory;
    // The name has a document's extension in every case, so the cause of the failure is what lies
    // at the path, not what it is called.
    const auto path = directory.path() / "doc.indd";
    const std::string kind = GetParam();
    // For "missing" neither branch applies and nothing is created.
    if (kind == "directory") {
        std::filesystem::create_directory(path);
    } else if (kind == "fifo") {
        // Opening a named pipe for reading normally waits for a writer, and none ever comes here.
        // An inspection that opened it in the ordinary way would hang the test instead of failing.
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }

    const auto outcome = inspectDocument(path);
    // Has to be fatal, since std::get below throws when the outcome is anything but a failure.
    ASSERT_TRUE(std::holds_alternative<InspectionFailure>(outcome)) << kind;
    // Only the presence of a reason is checked, because its wording differs with the cause.
    EXPECT_FALSE(std::get<InspectionFailure>(outcome).reason.empty());
}

// Three different ways to fail: no file at all, a directory, which Linux lets a program open for
// reading but not read as a file, and a pipe, which could block.
INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableDocumentTest,
                         ::testing::Values("missing", "directory", "fifo"));

} // namespace
