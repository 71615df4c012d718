#include "document_builder.h"

#include <paginox/inspection.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

using paginox::hasDocumentName;
using paginox::inspectDocument;
using paginox::InspectionFailure;
using paginox::InspectionResult;
using paginox::testing::DocumentBuilder;
using paginox::testing::scanBlockSize;
using paginox::testing::scanStart;
using paginox::testing::scanStep;
using paginox::testing::TemporaryDirectory;

namespace {

constexpr char replacement[] = "\xEF\xBF\xBD";

struct NameCase {
    const char* name;
    bool accepted;
};

class NameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameTest, acceptsOnlyNamesEndingInTheDocumentExtension) {
    EXPECT_EQ(hasDocumentName(GetParam().name), GetParam().accepted) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Names, NameTest,
                         ::testing::Values(NameCase{"brochure.indd", true},
                                           NameCase{"BROCHURE.INDD", true},
                                           NameCase{"Mixed.InDd", true}, NameCase{".indd", true},
                                           NameCase{"brochure.pdf", false},
                                           NameCase{"brochureindd", false}, NameCase{"indd", false},
                                           NameCase{"a.indd.pdf", false}, NameCase{"", false}));

// What a result window shows for one document.
struct Expected {
    std::string release;
    std::string picture;
    std::string edition;
    std::string build;
};

struct DocumentCase {
    const char* description;
    std::function<DocumentBuilder()> document;
    Expected expected;
};

void PrintTo(const DocumentCase& c, std::ostream* out) {
    *out << c.description;
}

class InspectionTest : public ::testing::TestWithParam<DocumentCase> {
protected:
    TemporaryDirectory directory;
};

InspectionResult inspectOrFail(const std::filesystem::path& path) {
    auto outcome = inspectDocument(path);
    if (auto* failure = std::get_if<InspectionFailure>(&outcome))
        ADD_FAILURE() << "inspection failed: " << failure->reason;
    return std::get_if<InspectionResult>(&outcome) ? std::get<InspectionResult>(outcome)
                                                   : InspectionResult{};
}

TEST_P(InspectionTest, showsWhatTheDocumentRecords) {
    const auto path = GetParam().document().writeTo(directory.path(), "doc.indd");
    const InspectionResult result = inspectOrFail(path);
    const Expected& expected = GetParam().expected;
    EXPECT_EQ(result.releaseLabel, expected.release);
    EXPECT_EQ(result.picture, expected.picture);
    EXPECT_EQ(result.editionLabel, expected.edition);
    EXPECT_EQ(result.buildLabel, expected.build);
}

constexpr std::size_t secondBlock = scanStart + scanStep;
constexpr std::size_t farBlock = scanStart + 8 * scanStep;

DocumentBuilder withBytes(std::string bytes) {
    auto builder = DocumentBuilder::littleEndian(0);
    builder.resize(0);
    return builder.put(0, bytes);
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
    DocumentCase{"version 7 without the CS5.5 flag is CS5",
        [] { return DocumentBuilder::littleEndian(7, 0x00); },
        {"Adobe InDesign CS5", "cs5.tif", "不明", "不明"}},
    DocumentCase{"little-endian version 7 with the CS5.5 flag is CS5.5",
        [] { return DocumentBuilder::littleEndian(7, 0x05); },
        {"Adobe InDesign CS5.5", "cs55.tif", "不明", "不明"}},
    DocumentCase{"big-endian version 7 with the CS5.5 flag is CS5.5",
        [] { return DocumentBuilder::bigEndian(7, 0x05); },
        {"Adobe InDesign CS5.5", "cs55.tif", "不明", "不明"}},
    DocumentCase{"the CS5.5 flag means nothing for another version",
        [] { return DocumentBuilder::bigEndian(8, 0x05); },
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
    DocumentCase{"version 10 is named by its number",
        [] { return DocumentBuilder::bigEndian(10); },
        {"Ver.10", "und.tif", "", "サブバージョン不明"}},
    DocumentCase{"version 255 is named by its number",
        [] { return DocumentBuilder::littleEndian(255); },
        {"Ver.255", "und.tif", "", "サブバージョン不明"}},
    DocumentCase{"byte-order byte 0xFF selects the little-endian layout",
        [] { return withBytes(std::string(48, '\0')).put(24, "\xFF").put(29, "\x05").put(32, "\x08"); },
        {"Adobe InDesign CS3", "cs3.tif", "不明", "不明"}},
    DocumentCase{"byte-order byte 0x00 selects the little-endian layout",
        [] { return withBytes(std::string(48, '\0')).put(29, "\x06").put(32, "\x08"); },
        {"Adobe InDesign CS4", "cs4.tif", "不明", "不明"}},
    DocumentCase{"an empty document has no version",
        [] { return withBytes(""); },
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
             return d.put(scanStart, std::string(d.buildMarker()) + "@\t" + std::string(11, '\0') +
                                     "@\t5.0.4.682"); },
        {"Adobe InDesign CS3", "cs3.tif", "Not understand", "5.0.4.682"}},
    DocumentCase{"a little-endian info field of 12 bytes is too short for an edition byte",
        [] { auto d = DocumentBuilder::littleEndian(5);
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

INSTANTIATE_TEST_SUITE_P(Rescans, InspectionTest, ::testing::Values(
    DocumentCase{"without a build marker the record is found again by its version number",
        [] { return DocumentBuilder::littleEndian(7)
                        .put(farBlock, "\t@" + std::string(20, 'x') + "\t@7.0.4.553")
                        .resize(farBlock + 20 * scanStep); },
        {"Adobe InDesign CS5", "cs5.tif", "Not understand", "7.0.4.553"}},
    DocumentCase{"a rescan finds the edition and a CS5.5 build",
        [] { auto d = DocumentBuilder::littleEndian(7);
             std::string info(20, 'x');
             info[20 - 13] = '\x01';
             return d.put(farBlock, "\t@" + info + "\t@7.5.1.102").resize(farBlock + 20 * scanStep); },
        {"Adobe InDesign CS5.5", "cs55.tif", "Windows Edition", "7.5.1.102"}},
    DocumentCase{"a rescan without fields shows the start of the last block",
        [] { return DocumentBuilder::bigEndian(8).put(scanStart, "ABCDEFGHIJKL")
                        .resize(scanStart + scanBlockSize); },
        {"Adobe InDesign CS6", "cs6.tif", "不明", "ABCDEFGHI"}}));
// clang-format on

TEST(InspectionYieldTest, yieldsOnceForEveryBlockThatDoesNotEndTheScan) {
    TemporaryDirectory directory;
    const auto path = DocumentBuilder::bigEndian(6)
                          .buildRecord(scanStart + 3 * scanStep + 2100, 0x00, "6.0.6.622")
                          .resize(scanStart + 40 * scanStep)
                          .writeTo(directory.path(), "doc.indd");
    int yields = 0;
    const auto outcome = inspectDocument(path, [&] { ++yields; });
    ASSERT_TRUE(std::holds_alternative<InspectionResult>(outcome));
    EXPECT_EQ(std::get<InspectionResult>(outcome).buildLabel, "6.0.6.622");
    EXPECT_EQ(yields, 3);
}

class UnreadableDocumentTest : public ::testing::TestWithParam<const char*> {};

TEST_P(UnreadableDocumentTest, failsWithoutBlocking) {
    TemporaryDirectory directory;
    const auto path = directory.path() / "doc.indd";
    const std::string kind = GetParam();
    if (kind == "directory") {
        std::filesystem::create_directory(path);
    } else if (kind == "fifo") {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }

    const auto outcome = inspectDocument(path);
    ASSERT_TRUE(std::holds_alternative<InspectionFailure>(outcome)) << kind;
    EXPECT_FALSE(std::get<InspectionFailure>(outcome).reason.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableDocumentTest,
                         ::testing::Values("missing", "directory", "fifo"));

} // namespace
