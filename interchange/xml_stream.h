#pragma once

#include <paginox/inspection.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct XML_ParserStruct;

namespace paginox {

// What a reader wants to hear of an XML stream. Names come as written, prefixes and all.
class XmlEvents {
public:
    virtual ~XmlEvents() = default;
    // attributes: name, value, name, value, ..., nullptr (expat's list).
    virtual void elementStarted(std::string_view, const char**) {}
    virtual void elementEnded(std::string_view) {}
    virtual void instruction(std::string_view /*target*/, std::string_view /*data*/) {}
    // An element's text, in one piece or several.
    virtual void text(std::string_view) {}
    virtual void cdataStarted() {}
    virtual void cdataEnded() {}
};

// Hands every event to two readers, in turn.
class BothEvents : public XmlEvents {
public:
    BothEvents(XmlEvents& first, XmlEvents& second) : first_(first), second_(second) {}
    void elementStarted(std::string_view name, const char** attributes) override {
        first_.elementStarted(name, attributes);
        second_.elementStarted(name, attributes);
    }
    void elementEnded(std::string_view name) override {
        first_.elementEnded(name);
        second_.elementEnded(name);
    }
    void text(std::string_view text) override {
        first_.text(text);
        second_.text(text);
    }

private:
    XmlEvents& first_;
    XmlEvents& second_;
};

// Streams XML through expat, keeping nothing but what the events keep. Refuses what no
// InDesign file holds and what would cost unbounded memory or time: elements nested deeper than
// maxDepth, a single tag (an element's start with its attributes, an instruction, a comment)
// longer than longestTag, and a document type declaration (which could define entities).
class XmlStream {
public:
    static constexpr int maxDepth = 128;
    static constexpr std::size_t longestTag = std::size_t(4) << 20;

    explicit XmlStream(XmlEvents& events);
    ~XmlStream();
    XmlStream(const XmlStream&) = delete;
    XmlStream& operator=(const XmlStream&) = delete;

    // Feeds the next bytes (last: no more follow). False when the stream ended: stopped by
    // stop(), refused, or not well-formed; failure() then says why unless it was stopped.
    bool feed(std::string_view bytes, bool last);

    // Called from an event: no more events come, and feed returns false.
    void stop();
    bool stopped() const { return stopped_; }
    // Why the stream was refused; the part is the caller's to name.
    const std::optional<NotWhatItsNameSays>& failure() const { return failure_; }

    // Within an event: the offset of its first byte in the stream, and its length in bytes.
    std::uint64_t eventOffset() const;
    std::uint64_t eventLength() const;

private:
    struct Handlers;
    void refuse(NotWhatItsNameSays::Why why, std::string detail = {});
    void eventSeen();

    XML_ParserStruct* parser_;
    XmlEvents& events_;
    int depth_ = 0;
    std::uint64_t fed_ = 0;
    std::uint64_t lastEventEnd_ = 0;
    bool stopped_ = false;
    std::optional<NotWhatItsNameSays> failure_;
};

} // namespace paginox
