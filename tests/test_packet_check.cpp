/*
 * Checks how an XMP packet is examined: checkPacket() tells whether it is usable and where the
 * texts of its image elements lie, and withoutImageTexts() takes those ranges to shorten the
 * packet. The ranges are byte offsets into the string that was checked, so they fit that string
 * and not a changed copy of it.
 */
#include "packet_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace paginox {
namespace {

// The declarations go into the start tag of rdf:Description, which puts their prefixes in scope
// for the body; with none given, the body has to declare its own.
std::string described(const std::string& body, const std::string& declarations) {
    return R"(<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?><x:xmpmeta xmlns:x="adobe:ns:meta/">)"
           R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">)"
           R"(<rdf:Description rdf:about="" )" +
           declarations + ">" + body + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

// Cuts the raw bytes out, so a reference such as &#xA; appears as written and not as a line break.
std::vector<std::string> textsIn(const std::string& packet, const std::vector<ByteRange>& ranges) {
    std::vector<std::string> texts;
    for (const ByteRange& range : ranges)
        texts.push_back(packet.substr(range.offset, range.length));
    return texts;
}

TEST(PacketCheck, findsTheImagesTextsByTheirNamespace) {
    const std::string images = R"(xmlns:i="http://ns.adobe.com/xap/1.0/g/img/")";
    // The same prefix bound to another namespace, to show that the prefix does not decide.
    const std::string otherImages = R"(xmlns:i="http://example.com/img/")";
    struct Case {
        const char* what;
        std::string packet;
        std::vector<std::string> texts;
    };
    // A text is reported when the element holds characters alone and not just blanks. Thus " B "
    // keeps its spaces, an image with rdf:Alt inside gives nothing, not even its A, and neither
    // does one that an entity brings in.
    const std::vector<Case> cases = {
        {"any prefix, entities and all",
         described("<i:width>2</i:width><i:image>/9j/&#xA;AA</i:image><i:image> B </i:image>",
                   images),
         {"/9j/&#xA;AA", " B "}},
        {"declared on the element",
         described(R"(<g:image xmlns:g="http://ns.adobe.com/xap/1.0/g/img/">C</g:image>)", ""),
         {"C"}},
        {"another namespace", described("<i:image>/9j/</i:image>", otherImages), {}},
        {"holding an element",
         described("<i:image>A<rdf:Alt><rdf:li>B</rdf:li></rdf:Alt></i:image>", images),
         {}},
        {"empty or blank", described("<i:image/><i:image> \n</i:image>", images), {}},
        {"brought by an entity",
         R"(<!DOCTYPE x [<!ENTITY e "<i:image>A</i:image>">]><x xmlns:i="http://ns.adobe.com/xap/1.0/g/img/">&e;</x>)",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PacketCheck check = checkPacket(c.packet);
        // Holds for all the cases: a packet without image texts is still a usable one.
        EXPECT_TRUE(check.usable);
        EXPECT_EQ(textsIn(c.packet, check.imageTexts), c.texts);
    }
}

TEST(PacketCheck, leavesImagesTextsOutOfAWellFormedPacket) {
    const std::string packet =
        described("<i:image>AAAA&#xA;BBBB</i:image><i:height>9</i:height><i:image>CC</i:image>",
                  R"(xmlns:i="http://ns.adobe.com/xap/1.0/g/img/")");
    // Each text becomes a single x. The first shrinks from 13 bytes to 1, so everything after it
    // moves by 12, while the second range still counts in the original packet.
    const std::string kept = withoutImageTexts(packet, checkPacket(packet).imageTexts);
    EXPECT_EQ(kept, described("<i:image>x</i:image><i:height>9</i:height><i:image>x</i:image>",
                              R"(xmlns:i="http://ns.adobe.com/xap/1.0/g/img/")"));
    EXPECT_TRUE(checkPacket(kept).usable);
}

TEST(PacketCheck, findsNoTextsWhereABytesIsNoCharacter) {
    const std::string packet =
        described("<i:image>AAAA</i:image>", R"(xmlns:i="http://ns.adobe.com/xap/1.0/g/img/")");
    // The packet is plain ASCII, so a zero byte after each character, behind the byte order mark
    // FF FE, makes it little-endian UTF-16.
    std::string utf16 = "\xFF\xFE";
    for (const char c : packet)
        utf16 += std::string{c, '\0'};
    const PacketCheck check = checkPacket(utf16);
    EXPECT_TRUE(check.usable);
    // Two bytes now make one character, so the packet parses but no ranges are given for it.
    EXPECT_TRUE(check.imageTexts.empty());
}

TEST(PacketCheck, refusesBrokenOrDeepPackets) {
    EXPECT_FALSE(checkPacket("<a><b></a>").usable);
    EXPECT_FALSE(checkPacket("<p:a/>").usable); // an undeclared prefix
    // The elements are nested three deep, so a limit of 2 refuses them and a limit of 3 just
    // admits them.
    EXPECT_FALSE(checkPacket("<a><b><c/></b></a>", 2).usable);
    EXPECT_TRUE(checkPacket("<a><b><c/></b></a>", 3).usable);
}

} // namespace
} // namespace paginox
