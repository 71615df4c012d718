#include "interchange_head.h"
#include "interchange_reading.h"
#include "job_contents.h"
#include "print_contents.h"
#include "xml_stream.h"

#include <paginox/xmp_packet.h>

#include <algorithm>
#include <array>

namespace paginox {

namespace {

constexpr std::size_t pieceSize = 1 << 20;
// INX keeps every XMP packet (its own and its placed pictures') in a CDATA section; no more
// sections than this are remembered.
constexpr std::size_t mostCdataSections = 4096;

// Where InCopy keeps a story's own packet: a document preference, a child of the root. Placed
// pictures carry theirs the same way, deeper down.
const std::array<std::string_view, 4> ownPacketPath{"", "MetadataPacketPreference", "Properties",
                                                    "Contents"};

struct ByteRange {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
};

// One pass over the file: its head, and with details its fonts, links and XMP packets.
class XmlFileEvents : public XmlEvents {
public:
    XmlFileEvents(bool withDetails) : withDetails_(withDetails) {}
    void setStream(XmlStream& stream) { stream_ = &stream; }

    void instruction(std::string_view target, std::string_view data) override {
        noteInstruction(head, target, data);
        // Snippets and InCopy stories hold their packet inline, as the instructions around it.
        if (target != "xpacket")
            return;
        if (data.rfind("begin", 0) == 0 && !inlinePacketBegin)
            inlinePacketBegin = stream_->eventOffset();
        else if (data.rfind("end", 0) == 0 && inlinePacketBegin && !inlinePacket)
            inlinePacket =
                ByteRange{*inlinePacketBegin, stream_->eventOffset() + stream_->eventLength()};
    }

    void elementStarted(std::string_view name, const char** attributes) override {
        if (!head.rootSeen) {
            noteRoot(head, attributes);
            if (!withDetails_) {
                stream_->stop();
                return;
            }
        }
        if (++depth_ <= int(ownPacketPath.size()))
            openElements_.emplace_back(name);
        contents.elementStarted(name, attributes);
        print.elementStarted(name, attributes);
    }

    void elementEnded(std::string_view name) override {
        if (depth_-- <= int(ownPacketPath.size()))
            openElements_.pop_back();
        contents.elementEnded(name);
        print.elementEnded(name);
    }

    void text(std::string_view text) override {
        contents.text(text);
        print.text(text);
    }

    void cdataStarted() override { cdataBegin_ = stream_->eventOffset() + stream_->eventLength(); }

    void cdataEnded() override {
        const ByteRange section{cdataBegin_, stream_->eventOffset()};
        if (!preferencePacket && inOwnPacketPreference())
            preferencePacket = section;
        if (cdataSections.size() < mostCdataSections)
            cdataSections.push_back(section);
    }

    InterchangeHead head;
    JobContents contents;
    PrintContents print;
    std::optional<std::uint64_t> inlinePacketBegin;
    std::optional<ByteRange> inlinePacket;
    std::optional<ByteRange> preferencePacket;
    std::vector<ByteRange> cdataSections;

private:
    bool inOwnPacketPreference() const {
        return depth_ == int(ownPacketPath.size()) &&
               std::equal(ownPacketPath.begin() + 1, ownPacketPath.end(),
                          openElements_.begin() + 1);
    }

    const bool withDetails_;
    XmlStream* stream_ = nullptr;
    std::uint64_t cdataBegin_ = 0;
    int depth_ = 0;
    std::vector<std::string> openElements_; // the outermost ones, down to ownPacketPath's depth
};

std::optional<std::string> bytesOf(ReadOnlyFile& file, const ByteRange& range) {
    if (range.end < range.begin || range.end - range.begin > longestXmpPacket)
        return std::nullopt;
    std::string bytes(std::size_t(range.end - range.begin), '\0');
    bytes.resize(file.readAt(range.begin, bytes.data(), bytes.size()));
    return bytes;
}

// The document's own packet among INX's CDATA sections: the one whose dc:format is InDesign's.
std::optional<std::string> inxDocumentPacket(ReadOnlyFile& file,
                                             const std::vector<ByteRange>& sections) {
    for (const ByteRange& section : sections) {
        auto bytes = bytesOf(file, section);
        if (!bytes || bytes->find("<?xpacket") == std::string::npos)
            continue;
        if (bytes->find("application/x-indesign<") != std::string::npos ||
            bytes->find("application/x-indesign\"") != std::string::npos)
            return bytes;
    }
    return std::nullopt;
}

} // namespace

InterchangeReading readInterchangeXml(ReadOnlyFile& file, FileKind namedKind,
                                      const std::filesystem::path& path,
                                      const DetailsRequest* request, const YieldPoint& yieldPoint) {
    XmlFileEvents events(request != nullptr);
    XmlStream stream(events);
    events.setStream(stream);
    std::string piece(pieceSize, '\0');
    // The head lies in the first bytes; the first piece is short, for the facts alone.
    std::size_t wanted = 64 * 1024;
    for (std::uint64_t offset = 0; !stream.stopped();) {
        if (yieldPoint && !yieldPoint())
            return {InspectionCancelled{}, std::nullopt};
        const std::size_t got = file.readAt(offset, piece.data(), wanted);
        offset += got;
        const bool last = got < wanted || offset >= file.size();
        if (!stream.feed(std::string_view(piece.data(), got), last) || last)
            break;
        wanted = piece.size();
    }
    // A file whose bytes are something else, or hostile, keeps the kind its name promises.
    if (stream.failure())
        return {notAsNamed(namedKind, *stream.failure()), std::nullopt};
    const FileKind kind = xmlKindOf(events.head);
    auto facts = factsOf(events.head, kind);
    if (auto* reason = std::get_if<NotWhatItsNameSays>(&facts))
        return {notAsNamed(namedKind, std::move(*reason)), std::nullopt};
    InterchangeReading reading{std::get<DocumentFacts>(std::move(facts)), std::nullopt};
    if (!request)
        return reading;
    const std::optional<std::string> packet =
        request->printOnly        ? std::nullopt
        : kind == FileKind::Inx   ? inxDocumentPacket(file, events.cdataSections)
        : events.inlinePacket     ? bytesOf(file, *events.inlinePacket)
        : events.preferencePacket ? bytesOf(file, *events.preferencePacket)
                                  : std::nullopt;
    // INX's links are known from its XMP's manifest only.
    reading.details = interchangeDetails(packet, events.contents, kind == FileKind::Inx,
                                         events.head, path, *request);
    reading.details->print = events.print.facts();
    return reading;
}

} // namespace paginox
