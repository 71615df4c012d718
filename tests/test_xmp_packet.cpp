/*
 * Builds small document files and checks which XMP packet is read from them, or which problem is
 * reported when none can be. Two parameterized suites carry the cases: each case holds a function
 * that lays out a document, the test body writes it to a temporary directory and reads it back.
 * The first suite expects the document's own packet among decoys, the second a particular problem.
 * Two single tests cover an oversized packet and a file that does not exist.
 */
#include "document_builder.h"
#include "object_document.h"

#include <paginox/xmp_packet.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace paginox {
namespace {

using testing::DocumentBuilder;
using testing::ObjectDocument;
using testing::TemporaryDirectory;
using testing::xmpPacketNamed;

// The two packets differ in their text, so comparing bytes is enough to tell which one was taken.
const std::string documentPacket = xmpPacketNamed("the document");
const std::string picturePacket = xmpPacketNamed("a placed picture");

// Flattens the outcome into one string. A problem becomes readable text that equals no packet, so
// a failed comparison shows the reason instead of ending in a bad variant access.
std::string packetIn(const std::filesystem::path& document) {
    const XmpPacketOutcome outcome = readXmpPacket(document);
    if (const auto* problem = std::get_if<XmpProblem>(&outcome))
        return "problem: " + std::string(describe(*problem));
    return std::get<XmpPacket>(outcome).bytes;
}

struct LocatedCase {
    // Becomes the last part of the test's name, so it must be unique in its suite and made of
    // letters, digits or underscores.
    const char* name;
    // A function rather than a finished document: the layout is built when the test body calls it.
    std::function<ObjectDocument()> document;
};

class PacketLocation : public ::testing::TestWithParam<LocatedCase> {};

TEST_P(PacketLocation, findsTheDocumentsOwnPacket) {
    TemporaryDirectory dir;
    const auto path = GetParam().document().writeTo(dir.path(), "a.indd");
    EXPECT_EQ(packetIn(path), documentPacket);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Layouts, PacketLocation, ::testing::Values(
    LocatedCase{"littleEndian", [] {
        // The 3 counts the file pages at the start. Objects follow them, here from byte 3 * 4096 =
        // 12288.
        return ObjectDocument(DocumentBuilder::littleEndian(13), 3)
            .object("some other object").xmpObject(documentPacket).pad(); }},
    LocatedCase{"bigEndian", [] {
        // The flag stores the packet's length in big-endian order, as the document's own numbers
        // are.
        return ObjectDocument(DocumentBuilder::bigEndian(7), 3)
            .xmpObject(documentPacket, true).pad(); }},
    // The length in the other byte order is taken where only that one fits.
    LocatedCase{"bigEndianWithLittleEndianLength", [] {
        return ObjectDocument(DocumentBuilder::bigEndian(7), 3)
            .xmpObject(documentPacket, false).pad(); }},
    LocatedCase{"secondMasterPageCurrent", [] {
        // The first page counts 2 file pages, where a stale packet lies; the second, newer,
        // counts 3.
        return ObjectDocument(DocumentBuilder::littleEndian(13), 2)
            .xmpObject(xmpPacketNamed("stale")).pad()
            .masterPage(0, 8, 2).masterPage(1, 9, 3)
            .xmpObject(documentPacket).pad(); }},
    LocatedCase{"firstMasterPageCurrent", [] {
        // The reverse of the case before: 9 against 8 makes the first page current, so objects
        // start after 2 file pages, at byte 8192. Going by the second page's count of 3 would lead
        // to the packet named "beyond".
        return ObjectDocument(DocumentBuilder::littleEndian(13), 2)
            .xmpObject(documentPacket).pad()
            .masterPage(0, 9, 2).masterPage(1, 8, 3)
            .xmpObject(xmpPacketNamed("beyond")).pad(); }},
    LocatedCase{"picturePacketsBeforeTheDocumentsAreNotTaken", [] {
        // One inside the file pages, one inside an earlier object's stream.
        return ObjectDocument(DocumentBuilder::littleEndian(13), 3)
            .put(9000, std::string("\x10\0\0\0", 4) + picturePacket)
            .object("JPEG data " + picturePacket)
            .xmpObject(documentPacket).pad(); }}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct ProblemCase {
    const char* name;
    std::function<ObjectDocument()> document;
    XmpProblem problem;
};

class PacketProblem : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(PacketProblem, isReportedWithoutReadingPastTheFile) {
    TemporaryDirectory dir;
    const auto path = GetParam().document().writeTo(dir.path(), "a.indd");
    const XmpPacketOutcome outcome = readXmpPacket(path);
    // Stops the test if a packet was read after all; std::get would throw on it.
    ASSERT_TRUE(std::holds_alternative<XmpProblem>(outcome));
    EXPECT_EQ(std::get<XmpProblem>(outcome), GetParam().problem);
}

// Each call gives a fresh document with 3 file pages and no objects, so cases can change theirs
// freely.
ObjectDocument plain() {
    return ObjectDocument(DocumentBuilder::littleEndian(13), 3);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Documents, PacketProblem, ::testing::Values(
    ProblemCase{"noPacket", [] { return plain().object("no XMP here").pad(); },
                XmpProblem::NoPacket},
    ProblemCase{"noObjects", [] { return plain(); }, XmpProblem::NoPacket},
    ProblemCase{"packetPastTheEnd", [] {
        // The file pages, 32 bytes of object header, 4 of length field and half of the packet: the
        // file ends in the middle of the packet.
        const std::size_t end = plain().bytes().size() + 32 + 4 + documentPacket.size() / 2;
        return plain().xmpObject(documentPacket).cut(end); }, XmpProblem::DocumentCutShort},
    ProblemCase{"lengthPastItsObject", [] {
        // The length claims 0x00100000 bytes, 1 MiB, while the object around it is only as long as
        // the real packet. It is the packet that contradicts its object, hence a different problem
        // from a file that ends early.
        return plain().xmpObject(documentPacket, false, 0x00100000).pad(); },
                XmpProblem::PacketCutShort},
    ProblemCase{"lengthFieldPastTheEnd", [] {
        // The header promises a stream of 4000 bytes, but the file ends inside the 4-byte length
        // field.
        return plain().put(3 * 4096, testing::objectHeader(4000) + "\x20\x00"); },
                XmpProblem::DocumentCutShort},
    ProblemCase{"filePagesPastTheEnd", [] {
        // 400 file pages would put the first object at byte 1638400, far behind the end of this
        // file.
        return plain().masterPage(0, 5, 400).xmpObject(documentPacket); },
                XmpProblem::DocumentCutShort},
    ProblemCase{"aHundredBytePiece", [] {
        // Less than a single page of 4096 bytes, but its start is intact, so it counts as a
        // document cut short and not as some other file.
        return plain().xmpObject(documentPacket).cut(100); },
                XmpProblem::DocumentCutShort},
    ProblemCase{"notADocument", [] {
        // Only the start is overwritten. The packet still lies where it would be found, so the
        // refusal must come from the start alone.
        return plain().xmpObject(documentPacket).put(0, "not a document"); },
                XmpProblem::NotADocument}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PacketSize, aPacketOver64MiBIsRefusedUnread) {
    TemporaryDirectory dir;
    // 65 * 1048576 = 68157440 bytes. The object is 4 longer, for the length field before the
    // packet. The four bytes written out below are this same number in little-endian order and
    // must change with it.
    constexpr std::uint32_t length = 65u << 20;
    const auto path = plain()
                          .put(3 * 4096, testing::objectHeader(length + 4) +
                                             std::string("\x00\x00\x10\x04", 4) + // 65 MiB
                                             xmpPacketNamed("huge"))
                          .writeTo(dir.path(), "a.indd");
    // The rest of the stream is a hole in the file, then comes the object's trailer.
    std::filesystem::resize_file(path, 3 * 4096 + 32 + 4 + length);
    // Append mode puts the trailer behind the enlarged file. The stream is a temporary, closed at
    // the end of this statement, so the file is complete before it is read.
    std::ofstream(path, std::ios::binary | std::ios::app) << testing::objectTrailer(length + 4);
    const XmpPacketOutcome outcome = readXmpPacket(path);
    ASSERT_TRUE(std::holds_alternative<XmpProblem>(outcome));
    EXPECT_EQ(std::get<XmpProblem>(outcome), XmpProblem::PacketTooLarge);
}

// The directory exists but the file does not; the failure comes back as a value, like the other
// problems, not as an exception.
TEST(PacketFile, thatCannotBeOpenedIsReported) {
    TemporaryDirectory dir;
    const XmpPacketOutcome outcome = readXmpPacket(dir.path() / "missing.indd");
    ASSERT_TRUE(std::holds_alternative<XmpProblem>(outcome));
    EXPECT_EQ(std::get<XmpProblem>(outcome), XmpProblem::CannotRead);
}

} // namespace
} // namespace paginox
