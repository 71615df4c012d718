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

std::size_t objectsEnd() {
    return unpadded().bytes().size();
}

struct CompletenessCase {
    const char* name;
    std::function<ObjectDocument()> document;
    bool plainComplete; // the inspection's cheap check
    Completeness completeness;
};

class DocumentCompleteness : public ::testing::TestWithParam<CompletenessCase> {};

TEST_P(DocumentCompleteness, tellsWhetherAndWhereTheDocumentWasCut) {
    TemporaryDirectory dir;
    const auto path = GetParam().document().writeTo(dir.path(), "a.indd");
    const InspectionOutcome outcome = inspectDocument(path);
    ASSERT_TRUE(std::holds_alternative<DocumentFacts>(outcome));
    EXPECT_EQ(std::get<DocumentFacts>(outcome).complete, GetParam().plainComplete);
    EXPECT_EQ(checkCompleteness(path), GetParam().completeness)
        << describe(checkCompleteness(path));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Documents, DocumentCompleteness, ::testing::Values(
    CompletenessCase{"whole", whole, true, Completeness::Complete},
    CompletenessCase{"bigEndian", [] {
        return ObjectDocument(DocumentBuilder::bigEndian(7, 5), 3).object("big").pad(); },
        true, Completeness::Complete},
    CompletenessCase{"cutAtAPageBoundaryWithinTheFilePages", [] { return whole().cut(2 * page); },
        false, Completeness::ShorterThanFilePages},
    CompletenessCase{"staleMasterPageCountsMore", [] {
        return whole().masterPage(0, 1, 7).masterPage(1, 9, 3); },
        true, Completeness::Complete},
    CompletenessCase{"secondMasterPageCountsMore", [] {
        return whole().masterPage(1, 9, 7).cut(6 * page); },
        false, Completeness::ShorterThanFilePages},
    CompletenessCase{"lastObjectCut", [] { return whole().cut(objectsEnd() - 10); },
        true, Completeness::ObjectCutShort},
    CompletenessCase{"cutAtAPageBoundaryInsideAnObject", [] { return whole().cut(4 * page); },
        true, Completeness::ObjectCutShort},
    CompletenessCase{"objectHeaderCut", [] {
        return whole().cut(objectsEnd()).put(objectsEnd(), testing::objectHeader(10).substr(0, 20)); },
        true, Completeness::ObjectCutShort},
    CompletenessCase{"cutAfterTheLastObject", [] { return whole().cut(objectsEnd()); },
        true, Completeness::PaddingCutShort},
    CompletenessCase{"cutInThePadding", [] { return whole().cut(objectsEnd() + 7); },
        true, Completeness::PaddingCutShort},
    CompletenessCase{"trailerNotMatchingItsHeader", [] {
        return whole().put(objectsEnd() - 1, "\x01"); },
        true, Completeness::ObjectChainBroken},
    CompletenessCase{"bytesInThePadding", [] { return whole().put(objectsEnd() + 9, "x"); },
        true, Completeness::ObjectChainBroken},
    CompletenessCase{"tooShortForItsMasterPage", [] { return whole().cut(200); },
        true, Completeness::Unknown}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(DocumentCompleteness, isNotJudgedForFilesThatAreNoDocuments) {
    TemporaryDirectory dir;
    const auto path = whole().put(0, "plain text").writeTo(dir.path(), "a.indd");
    EXPECT_EQ(checkCompleteness(path), Completeness::Unknown);
    EXPECT_EQ(checkCompleteness(dir.path() / "missing.indd"), Completeness::Unknown);
    // Not a document: the plain check leaves its default.
    EXPECT_TRUE(std::get<DocumentFacts>(inspectDocument(path)).complete);
}

} // namespace
} // namespace paginox
