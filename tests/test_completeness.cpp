/*
 * Checks how completeness is judged for documents that are built in memory, damaged at a chosen
 * offset and written to a temporary folder. The table rows start from a few file pages followed by
 * objects, then cut the bytes or overwrite some, measured from the page size or the end of the
 * last object. A parameterised test compares both checkCompleteness and the complete fact of
 * inspectDocument with the row's expectation, so the two must agree. Files that are no documents
 * are tested apart, since there the fact stays empty.
 */
#include "document_builder.h"
#include "object_document.h"

#include <paginox/completeness.h>
#include <paginox/inspection.h>

#include <gtest/gtest.h>

#include <functional>

namespace paginox {
namespace {

using testing::DocumentBuilder;
using testing::ObjectDocument;
using testing::TemporaryDirectory;

constexpr std::size_t page = 4096;

// Three file pages, then two objects, the second of 5000 bytes across the fourth page's end.
ObjectDocument unpadded() {
    return ObjectDocument(DocumentBuilder::littleEndian(13), 3)
        .xmpObject(testing::xmpPacketNamed("x"))
        .object(std::string(5000, 'o'));
}

// Padded to five pages.
ObjectDocument whole() {
    return unpadded().pad();
}

// Offset just past the last object, taken as the size before padding. It lies between 4 * page
// (16384) and the padded end at 5 * page (20480), so a cut at 4 * page falls inside an object.
std::size_t objectsEnd() {
    return unpadded().bytes().size();
}

// What an earlier, longer save leaves after the objects: the end of its XMP packet's padding
// and an object's trailer.
std::string leftOverFromAnEarlierSave() {
    return std::string(300, ' ') + "\n<?xpacket end=\"w\"?>" + testing::objectTrailer(4000, 9);
}

struct CompletenessCase {
    const char* name;
    // A factory, so that each document is built when its test runs and not while the table is
    // registered.
    std::function<ObjectDocument()> document;
    Completeness completeness;
};

class DocumentCompleteness : public ::testing::TestWithParam<CompletenessCase> {};

TEST_P(DocumentCompleteness, tellsWhetherAndWhereTheDocumentWasCutAsThePlainFactsDo) {
    TemporaryDirectory dir;
    const auto path = GetParam().document().writeTo(dir.path(), "a.indd");
    EXPECT_EQ(checkCompleteness(path), GetParam().completeness)
        << describe(checkCompleteness(path));
    const InspectionOutcome outcome = inspectDocument(path);
    ASSERT_TRUE(std::holds_alternative<DocumentFacts>(outcome));
    // An empty fact equals neither true nor false, so a row also fails if inspection leaves the
    // question open.
    EXPECT_EQ(std::get<DocumentFacts>(outcome).complete,
              GetParam().completeness == Completeness::Complete);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Documents, DocumentCompleteness, ::testing::Values(
    CompletenessCase{"whole", whole, Completeness::Complete},
    CompletenessCase{"bigEndian", [] {
        return ObjectDocument(DocumentBuilder::bigEndian(7, 5), 3).object("big").pad(); },
        Completeness::Complete},
    CompletenessCase{"endingRightAfterTheLastObject", [] { return whole().cut(objectsEnd()); },
        Completeness::Complete},
    CompletenessCase{"endingPartWayIntoThePadding", [] { return whole().cut(objectsEnd() + 7); },
        Completeness::Complete},
    CompletenessCase{"paddingAndAnOldTrailerLeftOverAfterTheLastObject", [] {
        return whole().put(objectsEnd(), leftOverFromAnEarlierSave()); },
        Completeness::Complete},
    CompletenessCase{"anOldHeaderWhoseTrailerNoLongerMatches", [] {
        // Overwrites the last byte of the last object, so its trailer no longer fits its header;
        // that must not count as a cut.
        return whole().put(objectsEnd() - 1, "\x01"); },
        Completeness::Complete},
    CompletenessCase{"staleMasterPageCountsMore", [] {
        // The page given 9 outranks the one given 1: its 3 pages fit the five-page file, while 7
        // would need 28672 bytes.
        return whole().masterPage(0, 1, 7).masterPage(1, 9, 3); },
        Completeness::Complete},
    CompletenessCase{"cutAtAPageBoundaryWithinTheFilePages", [] { return whole().cut(2 * page); },
        Completeness::ShorterThanFilePages},
    CompletenessCase{"secondMasterPageCountsMore", [] {
        // Now the deciding page counts 7 pages, 28672 bytes, and the cut is at 24576.
        return whole().masterPage(1, 9, 7).cut(6 * page); },
        Completeness::ShorterThanFilePages},
    CompletenessCase{"cutWithinTheSecondMasterPage", [] { return whole().cut(page + 300); },
        Completeness::ShorterThanFilePages},
    CompletenessCase{"aPieceOfAHundredBytes", [] { return whole().cut(100); },
        Completeness::ShorterThanFilePages},
    CompletenessCase{"lastObjectCut", [] { return whole().cut(objectsEnd() - 10); },
        Completeness::ObjectCutShort},
    CompletenessCase{"cutAtAPageBoundaryInsideAnObject", [] { return whole().cut(4 * page); },
        Completeness::ObjectCutShort},
    CompletenessCase{"objectHeaderCut", [] {
        // Cut first, so that the 20 header bytes end the file and no padding follows them.
        return whole().cut(objectsEnd()).put(objectsEnd(), testing::objectHeader(10).substr(0, 20)); },
        Completeness::ObjectCutShort},
    CompletenessCase{"anObjectAfterTheLastWholeOneThatTheEndCuts", [] {
        // The header announces 40960 bytes, more than the whole file of 20480, so the object must
        // run past the end.
        return whole().put(objectsEnd(), testing::objectHeader(10 * page)); },
        Completeness::ObjectCutShort}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(DocumentCompleteness, isNotJudgedForFilesThatAreNoDocuments) {
    TemporaryDirectory dir;
    // Only the first ten bytes change; the pages and objects behind them stay, so the start alone
    // rules the file out.
    const auto text = whole().put(0, "plain text").writeTo(dir.path(), "a.indd");
    const auto zeros = whole().put(0, std::string(10 * page, '\0')).writeTo(dir.path(), "z.indd");
    for (const auto& path : {text, zeros}) {
        EXPECT_EQ(checkCompleteness(path), Completeness::Unknown);
        EXPECT_EQ(std::get<DocumentFacts>(inspectDocument(path)).complete, std::nullopt);
    }
    EXPECT_EQ(checkCompleteness(dir.path() / "missing.indd"), Completeness::Unknown);
}

} // namespace
} // namespace paginox
