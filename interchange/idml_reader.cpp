/*
 * Reads an IDML package in two steps: the head of designmap.xml gives the facts, and a request for
 * details adds one pass over the chosen parts for fonts, links, pages and print settings. Parts
 * are fed piece by piece to an XmlStream, which calls the handler chosen for that part. The two
 * collectors, contents and print, last for the whole pass and are told before each part how to
 * treat it. A problem in any part read ends the reading, and its result replaces the facts already
 * found.
 */
#include "interchange_head.h"
#include "interchange_reading.h"
#include "job_contents.h"
#include "print_contents.h"
#include "xml_stream.h"
#include "zip_package.h"

namespace paginox {

namespace {

constexpr char designmap[] = "designmap.xml";
constexpr char metadata[] = "META-INF/metadata.xml";
constexpr char fontList[] = "Resources/Fonts.xml";
constexpr char graphic[] = "Resources/Graphic.xml";
constexpr char preferences[] = "Resources/Preferences.xml";
constexpr char styles[] = "Resources/Styles.xml";

using Why = NotWhatItsNameSays::Why;

// A package whose bytes are something else, or hostile, is a result; only a file that cannot be
// read is a failure.
InterchangeReading readingOf(ZipProblem problem) {
    if (auto* reason = std::get_if<NotWhatItsNameSays>(&problem))
        return {notAsNamed(FileKind::Idml, std::move(*reason)), std::nullopt};
    return {std::get<InspectionFailure>(std::move(problem)), std::nullopt};
}

// Stamps the reason with the part it was found in, over any part it already names.
NotWhatItsNameSays inPart(const std::string& name, NotWhatItsNameSays reason) {
    reason.part = name;
    return reason;
}

// The head of designmap.xml: its instructions and root element, no further.
class HeadEvents : public XmlEvents {
public:
    // The stream takes its handler when built and the handler needs the stream to stop it, so the
    // link is made afterwards. It must be made before the first feed, as elementStarted uses the
    // pointer unchecked.
    void setStream(XmlStream& stream) { stream_ = &stream; }
    void instruction(std::string_view target, std::string_view data) override {
        noteInstruction(head, target, data);
    }
    void elementStarted(std::string_view, const char** attributes) override {
        noteRoot(head, attributes);
        // Stopping at the root spares parsing the rest of designmap.xml when just the facts are
        // wanted; with details the part is streamed again from its start.
        stream_->stop();
    }
    InterchangeHead head;

private:
    XmlStream* stream_ = nullptr;
};

// Streams one XML part of the package into events; why it cannot be read, or nothing.
std::optional<ZipProblem> streamPart(ZipPackage& package, const std::string& name,
                                     XmlStream& stream) {
    if (auto problem =
            package.read(name, [&](std::string_view piece) { return stream.feed(piece, false); }))
        return problem;
    // The empty last piece tells the parser that the text is over, which is when an unfinished
    // document shows. A stream stopped on purpose has no end to reach.
    if (!stream.stopped())
        stream.feed({}, true);
    if (stream.failure())
        return inPart(name, *stream.failure());
    return std::nullopt;
}

bool startsWith(const std::string& name, std::string_view start) {
    // Searching backwards from position 0 can match there alone, so "MasterSpreads/" does not pass
    // for "Spreads/".
    return name.rfind(start, 0) == 0;
}

bool endsWith(const std::string& name, std::string_view end) {
    // The size is compared first, as the subtraction would wrap around for a name shorter than the
    // ending.
    return name.size() >= end.size() &&
           name.compare(name.size() - end.size(), end.size(), end) == 0;
}

// What the details take from a part of the package.
struct PackagePart {
    std::string name;
    bool namesFonts = false; // its font names are a use, as a style's or a story's
    // Set for "Spreads/" alone, so that master spreads add nothing to the page count.
    bool countsPages = false;
};

// The parts the details read, each once, in one pass: the resources, and the parts whose text,
// styles and placed graphics name fonts and carry links.
std::vector<PackagePart> detailsParts(ZipPackage& package) {
    std::vector<PackagePart> parts;
    for (const char* resource : {fontList, graphic, preferences})
        if (package.holds(resource))
            parts.push_back({resource});
    // Added without asking holds, since readIdml has already turned away a package that lacks it.
    parts.push_back({designmap, true});
    if (package.holds(styles))
        parts.push_back({styles, true});
    for (std::string& name : package.names()) {
        if (!endsWith(name, ".xml"))
            continue;
        const bool spread = startsWith(name, "Spreads/");
        if (spread || startsWith(name, "MasterSpreads/") || startsWith(name, "Stories/"))
            parts.push_back({std::move(name), true, spread});
    }
    return parts;
}

// What a part tells of how the package will print; nothing for the font list.
std::optional<PrintPart> printPartOf(const std::string& name) {
    if (name == graphic)
        return PrintPart::Graphic;
    if (name == preferences)
        return PrintPart::Preferences;
    if (name == styles)
        return PrintPart::Styles;
    if (startsWith(name, "Spreads/"))
        return PrintPart::Spread;
    if (startsWith(name, "MasterSpreads/"))
        return PrintPart::MasterSpread;
    if (startsWith(name, "Stories/"))
        return PrintPart::Story;
    // designmap.xml ends here as well as the font list, so both feed the job's contents and not
    // the print facts.
    return std::nullopt;
}

} // namespace

InterchangeReading readIdml(ReadOnlyFile& file, const std::filesystem::path& path,
                            const DetailsRequest* request, const YieldPoint& yieldPoint) {
    auto opened = ZipPackage::open(file);
    if (auto* problem = std::get_if<ZipProblem>(&opened))
        return readingOf(std::move(*problem));
    ZipPackage& package = std::get<ZipPackage>(opened);
    if (!package.holds(designmap))
        return readingOf(NotWhatItsNameSays{Why::NoDesignmap, {}, {}, {}});

    HeadEvents headEvents;
    XmlStream headStream(headEvents);
    headEvents.setStream(headStream);
    if (auto problem = streamPart(package, designmap, headStream))
        return readingOf(std::move(*problem));
    const InterchangeHead& head = headEvents.head;
    auto facts = factsOf(head, FileKind::Idml);
    if (auto* reason = std::get_if<NotWhatItsNameSays>(&facts))
        return readingOf(inPart(designmap, std::move(*reason)));
    InterchangeReading reading{std::get<DocumentFacts>(std::move(facts)), std::nullopt};
    if (!request)
        return reading;

    std::optional<std::string> packet;
    // A print-only request skips the packet because interchangeDetails returns before using it.
    if (package.holds(metadata) && !request->printOnly) {
        // Made present before reading, so that an empty metadata part still counts as a packet and
        // not as none.
        packet.emplace();
        if (auto problem = package.read(metadata, [&](std::string_view piece) {
                packet->append(piece);
                return true;
            }))
            return readingOf(std::move(*problem));
    }
    JobContents contents;
    PrintContents print;
    BothEvents both(contents, print);
    for (const PackagePart& part : detailsParts(package)) {
        // Asked between parts, so a cancellation waits for the part in hand, and the facts already
        // found are given up with it. An empty yieldPoint lets the pass run through.
        if (yieldPoint && !yieldPoint())
            return {InspectionCancelled{}, std::nullopt};
        // Both collectors are shared by all parts, so these settings must be renewed before the
        // part is streamed.
        contents.namesFonts = part.namesFonts;
        contents.countPages = part.countsPages;
        const auto printPart = printPartOf(part.name);
        print.part = printPart.value_or(PrintPart::Whole);
        // The font list and designmap.xml go to contents, graphic and preferences to print, and
        // styles, spreads and stories to both. The casts give the branches one common type.
        XmlStream stream(!printPart ? static_cast<XmlEvents&>(contents)
                         : part.name == graphic || part.name == preferences
                             ? static_cast<XmlEvents&>(print)
                             : both);
        // Renewed each round because the stream lives for one round; outside preferences print
        // holds none.
        print.stream = part.name == preferences ? &stream : nullptr;
        if (auto problem = streamPart(package, part.name, stream))
            return readingOf(std::move(*problem));
    }
    reading.details = interchangeDetails(packet, contents, false, head, path, *request);
    // Set here for both sorts of request: for a print-only one, interchangeDetails has returned
    // empty details.
    reading.details->pages = contents.pages;
    reading.details->print = print.facts();
    return reading;
}

} // namespace paginox
