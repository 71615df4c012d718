/*
 * Drives expat over bytes fed in pieces and passes its callbacks on to an XmlEvents reader. expat
 * calls the Handlers functions from within XML_Parse with the stream as user data, and they record
 * through eventSeen how far the events have come. stop and refuse may end the stream from inside
 * such a callback; XML_Parse then reports an error, and stopped_ lets feed tell this from
 * malformed input.
 */
#include "xml_stream.h"

#include <expat.h>

namespace paginox {

// Being nested, these static functions reach the stream's private members while still fitting
// expat's plain function pointers.
struct XmlStream::Handlers {
    static XmlStream& of(void* data) { return *static_cast<XmlStream*>(data); }

    static void start(void* data, const XML_Char* name, const XML_Char** attributes) {
        XmlStream& stream = of(data);
        stream.eventSeen();
        // Counted before the test: with maxDepth 128, the 128th nested element passes and the
        // 129th is refused without reaching the reader.
        if (++stream.depth_ > maxDepth) {
            stream.refuse(NotWhatItsNameSays::Why::TooDeep, std::to_string(maxDepth));
            return;
        }
        stream.events_.elementStarted(name, attributes);
    }

    static void end(void* data, const XML_Char* name) {
        XmlStream& stream = of(data);
        // expat ends an empty element (<a/>) even when its start stopped the stream.
        if (stream.stopped_)
            return;
        stream.eventSeen();
        --stream.depth_;
        stream.events_.elementEnded(name);
    }

    static void instruction(void* data, const XML_Char* target, const XML_Char* text) {
        XmlStream& stream = of(data);
        stream.eventSeen();
        stream.events_.instruction(target, text);
    }

    static void characters(void* data, const XML_Char* text, int length) {
        of(data).eventSeen();
        of(data).events_.text(std::string_view(text, std::size_t(length)));
    }
    // Comments are not passed on, but they must move the mark feed measures from, or a long run of
    // them would count as one tag.
    static void comment(void* data, const XML_Char*) { of(data).eventSeen(); }

    static void cdataStart(void* data) {
        of(data).eventSeen();
        of(data).events_.cdataStarted();
    }

    static void cdataEnd(void* data) {
        of(data).eventSeen();
        of(data).events_.cdataEnded();
    }

    // Called before the declaration's internal subset is parsed, so no entity gets defined.
    static void doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        of(data).refuse(NotWhatItsNameSays::Why::DocumentType);
    }
};

XmlStream::XmlStream(XmlEvents& events) : parser_(XML_ParserCreate(nullptr)), events_(events) {
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, Handlers::start, Handlers::end);
    XML_SetProcessingInstructionHandler(parser_, Handlers::instruction);
    XML_SetCharacterDataHandler(parser_, Handlers::characters);
    XML_SetCommentHandler(parser_, Handlers::comment);
    XML_SetCdataSectionHandler(parser_, Handlers::cdataStart, Handlers::cdataEnd);
    XML_SetStartDoctypeDeclHandler(parser_, Handlers::doctype);
}

XmlStream::~XmlStream() {
    XML_ParserFree(parser_);
}

bool XmlStream::feed(std::string_view bytes, bool last) {
    if (stopped_)
        return false;
    // expat takes an int's worth at a time.
    constexpr std::size_t largestPart = std::size_t(1) << 30;
    // The body runs once even for empty bytes, so that an empty last call still tells expat that
    // the input has ended.
    do {
        const std::string_view part = bytes.substr(0, largestPart);
        bytes.remove_prefix(part.size());
        fed_ += part.size();
        // Only the last part may be final: 2.5 GiB goes in as 1, 1 and 0.5 GiB, and just the third
        // ends the document.
        const bool final = last && bytes.empty();
        if (XML_Parse(parser_, part.data(), int(part.size()), final) == XML_STATUS_ERROR) {
            if (!stopped_)
                refuse(NotWhatItsNameSays::Why::NotWellFormed,
                       std::string(XML_ErrorString(XML_GetErrorCode(parser_))) + " at line " +
                           std::to_string(XML_GetCurrentLineNumber(parser_)));
            return false;
        }
        if (stopped_)
            return false;
        // A tag is held whole until it ends; one that never ends would be held to the end.
        if (fed_ - lastEventEnd_ > longestTag) {
            refuse(NotWhatItsNameSays::Why::TagTooLong, std::to_string(longestTag >> 20) + " MiB");
            return false;
        }
    } while (!bytes.empty());
    return true;
}

// XML_FALSE makes the stop final rather than a pause that could be resumed.
void XmlStream::stop() {
    if (!stopped_)
        XML_StopParser(parser_, XML_FALSE);
    stopped_ = true;
}

// The first reason is kept; a later one does not replace it.
void XmlStream::refuse(NotWhatItsNameSays::Why why, std::string detail) {
    if (!failure_)
        failure_ = NotWhatItsNameSays{why, {}, std::move(detail), {}};
    stop();
}

// An event at offset 100 with 20 bytes sets the mark to 120. feed compares it with fed_ to learn
// how many bytes have gone in since without an event.
void XmlStream::eventSeen() {
    lastEventEnd_ = eventOffset() + eventLength();
}

// expat gives a negative index when it has no position to tell; the count of bytes fed stands in
// for it.
std::uint64_t XmlStream::eventOffset() const {
    const XML_Index index = XML_GetCurrentByteIndex(parser_);
    return index < 0 ? fed_ : std::uint64_t(index);
}

std::uint64_t XmlStream::eventLength() const {
    return std::uint64_t(XML_GetCurrentByteCount(parser_));
}

} // namespace paginox
