/*
 * Turns each fuzz input into a document on disk, inspects it twice, the second time with settings
 * drawn from the input if it has any bytes, and aborts when the two results differ or the labels
 * break a rule. The facts of the first inspection become the labels that the text checks then
 * judge. Those checks only answer yes or no; require turns a no into a message and an abort, which
 * libFuzzer records as a crash. factsOf aborts by itself when an inspection yields no facts.
 */
#include <paginox/inspection.h>
#include <paginox/result_labels.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include <unistd.h>

namespace {

constexpr std::size_t headerSize = 48;
constexpr std::size_t scanStart = 40960;
constexpr std::size_t maxScanBuildLength = 9;
constexpr std::string_view documentSignature("\x06\x06\xED\xF5\xD8\x1D\x46\xE5"
                                             "\xBD\x31\xEF\xE7\xFE\x74\xB7\x1D",
                                             16);

// The process id keeps fuzzers running side by side off each other's file; within one process
// every input reuses the same path.
std::filesystem::path documentPath() {
    return std::filesystem::temp_directory_path() /
           ("paginox-fuzz-" + std::to_string(getpid()) + ".indd");
}

// The document starts with the signature unless the input's first byte is odd, so that most
// inputs get past it. Of the rest, an input that ends within the header is the whole header;
// a longer one is the header followed by the bytes from offset 40960 on, where the scan
// starts, so that small inputs reach it.
void writeDocument(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::string document(reinterpret_cast<const char*>(data), size);
    // The signature starts with 0x06, so an input with an odd first byte can never match it. An
    // even input shorter than 16 bytes grows to the full signature, as replace puts in all of it.
    if (size > 0 && data[0] % 2 == 0)
        document.replace(0, std::min(size, documentSignature.size()), documentSignature);
    // A 50-byte input gets 40,912 zeros at offset 48, so its last two bytes land at 40960 and
    // 40961.
    if (size > headerSize)
        document.insert(headerSize, scanStart - headerSize, '\0');
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(document.data(), std::streamsize(document.size()));
}

// Settings that make a 20 KiB input cross several seams between the pieces read and the bytes
// carried across them, as the input's first byte says (its lowest bit chooses the signature):
// the next bit the portable or the widest search, the six bits above the largest read, from 1
// to 16,129 bytes.
paginox::InspectionSettings smallPieces(std::uint8_t first) {
    paginox::InspectionSettings settings;
    // The added 1 keeps the read size above zero. A first byte of 0x0A gives 1 + 2 * 256 = 513
    // bytes, and its second bit selects the portable search.
    settings.largestRead = 1 + std::size_t(first >> 2) * 256;
    settings.widestSearch =
        first & 2 ? paginox::SearchWidth::Portable : paginox::SearchWidth::Avx512;
    return settings;
}

// Every input is written as a regular file, so an outcome without facts is itself a finding and
// ends the run, leaving the file in place.
paginox::DocumentFacts factsOf(const std::filesystem::path& path,
                               const paginox::InspectionSettings& settings) {
    const paginox::InspectionOutcome outcome = paginox::inspectDocument(path, {}, settings);
    if (const auto* facts = std::get_if<paginox::DocumentFacts>(&outcome))
        return *facts;
    const auto* failure = std::get_if<paginox::InspectionFailure>(&outcome);
    std::fprintf(stderr, "a regular file failed: %s\n",
                 failure ? failure->reason.c_str() : "cancelled without being asked to");
    std::abort();
}

// Names the members one by one, so a difference in a member not listed here goes unnoticed.
bool sameFacts(const paginox::DocumentFacts& a, const paginox::DocumentFacts& b) {
    return a.isDocument == b.isDocument && a.byteOrder == b.byteOrder && a.major == b.major &&
           a.minor == b.minor && a.edition == b.edition && a.build == b.build &&
           a.answeredBy == b.answeredBy && a.complete == b.complete;
}

void require(bool condition, const char* what, const paginox::ResultLabels& result) {
    if (condition)
        return;
    std::fprintf(stderr, "%s\nrelease: %s\npicture: %s\nedition: %s\nbuild: %s\n", what,
                 result.release.c_str(), result.picture.c_str(), result.edition.c_str(),
                 result.build.c_str());
    std::abort();
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t smallest = 0;
        if (lead >= 0xF0 && lead < 0xF8) {
            length = 4;
            smallest = 0x10000;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
            smallest = 0x800;
        } else if (lead >= 0xC0 && lead < 0xE0) {
            length = 2;
            smallest = 0x80;
        } else if (lead >= 0x80) {
            return false;
        }
        if (text.size() - i < length)
            return false;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F and 0x07 for lengths 2, 3 and 4. For
        // ASCII it cuts a bit off, which does no harm as code is not looked at for length 1.
        char32_t code = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Well-formed bytes can still be invalid: C0 AF decodes to 0x2F, below the 0x80 where
        // two-byte forms begin, and is refused as overlong; ED A0 80 gives 0xD800, a surrogate.
        if (length > 1 &&
            (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            return false;
        i += length;
    }
    return true;
}

// A build label taken by the block scan: at most nine characters, each printable ASCII or
// U+FFFD.
bool isScanBuildLabel(std::string_view label) {
    constexpr std::string_view replacement = "\xEF\xBF\xBD";
    std::size_t characters = 0;
    for (std::size_t i = 0; i < label.size(); ++characters) {
        // Bytes from 0x80 up fail this test whether char is signed or not, and go on to the
        // comparison with U+FFFD. Its three bytes count as one character, so nine characters may
        // take 27 bytes.
        if (label[i] >= 0x20 && label[i] <= 0x7E)
            ++i;
        else if (label.substr(i, replacement.size()) == replacement)
            i += replacement.size();
        else
            return false;
    }
    return characters <= maxScanBuildLength;
}

// A build label taken from a build record: four groups of digits joined by dots, then at most
// one letter.
bool isRecordBuildLabel(std::string_view label) {
    int dots = 0;
    std::size_t at = 0;
    for (; at < label.size(); ++at) {
        // ++dots comes last, so only a dot that follows a digit is counted; a fourth raises dots
        // to 4, falls through to the digit test and ends the loop.
        if (label[at] == '.' && at > 0 && label[at - 1] != '.' && ++dots <= 3)
            continue;
        if (label[at] < '0' || label[at] > '9')
            break;
    }
    const bool letter =
        at + 1 == label.size() && std::isalpha(static_cast<unsigned char>(label[at]));
    return dots == 3 && label[at - 1] != '.' && (at == label.size() || letter);
}

bool isOutOfTableRelease(std::string_view label) {
    if (label == "InDesign CSより下位" || label == "バージョン不明" ||
        label == "InDesign書類ではありません")
        return true;
    constexpr std::string_view prefix = "Ver.";
    if (label.substr(0, prefix.size()) != prefix)
        return false;
    const std::string_view digits = label.substr(prefix.size());
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // end must reach the end of the text, so Ver.27 passes and Ver.27x does not. digits.front() is
    // read last, once a successful parse has shown that digits is not empty; it refuses Ver.027.
    return error == std::errc() && end == digits.data() + digits.size() && value >= 10 &&
           value <= 255 && digits.front() != '0';
}

bool releaseMatchesPicture(const paginox::ResultLabels& result) {
    // Holds pairs, so that cs5.tif with Adobe InDesign CS5.5 is refused though both texts occur. A
    // release that labelsFor newly names needs its pair here, or the run aborts.
    static const std::set<std::pair<std::string_view, std::string_view>> releases = {
        {"cs.tif", "Adobe InDesign CS"},          {"cs2.tif", "Adobe InDesign CS2"},
        {"cs3.tif", "Adobe InDesign CS3"},        {"cs4.tif", "Adobe InDesign CS4"},
        {"cs5.tif", "Adobe InDesign CS5"},        {"cs55.tif", "Adobe InDesign CS5.5"},
        {"cs6.tif", "Adobe InDesign CS6"},        {"cc.tif", "Adobe InDesign CC"},
        {"cc2014.tif", "Adobe InDesign CC 2014"}, {"cc2015.tif", "Adobe InDesign CC 2015"},
        {"cc2017.tif", "Adobe InDesign CC 2017"}, {"cc2018.tif", "Adobe InDesign CC 2018"},
        {"cc2019.tif", "Adobe InDesign CC 2019"}, {"2020.tif", "Adobe InDesign 2020"},
        {"2021.tif", "Adobe InDesign 2021"},      {"2022.tif", "Adobe InDesign 2022"},
        {"2023.tif", "Adobe InDesign 2023"},      {"2024.tif", "Adobe InDesign 2024"},
        {"2025.tif", "Adobe InDesign 2025"},      {"2026.tif", "Adobe InDesign 2026"},
    };
    if (result.picture == "und.tif")
        return isOutOfTableRelease(result.release);
    return releases.count({result.picture, result.release}) == 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Removed at once, as libFuzzer ends its runs without running exit handlers.
    const std::filesystem::path path = documentPath();
    writeDocument(path, data, size);
    const paginox::DocumentFacts facts = factsOf(path, {});
    const paginox::DocumentFacts inPieces =
        factsOf(path, size > 0 ? smallPieces(data[0]) : paginox::InspectionSettings());
    // Comes before the checks, since a failed one aborts and would leave the file behind.
    std::filesystem::remove(path);
    const paginox::ResultLabels result = paginox::labelsFor(facts);

    require(sameFacts(facts, inPieces),
            "reading in small pieces or with the portable search changes the facts", result);

    require(isValidUtf8(result.release) && isValidUtf8(result.edition) && isValidUtf8(result.build),
            "a label is not valid UTF-8", result);
    require(result.build.find_first_of("\t\r\n") == std::string::npos,
            "the build label holds a tab or a line break", result);
    // An empty build label passes here, as a scan label of zero characters.
    require(isScanBuildLabel(result.build) || isRecordBuildLabel(result.build) ||
                result.build == paginox::designTimeText::build || result.build == "不明",
            "the build label is neither a build string nor a fixed text", result);
    require(releaseMatchesPicture(result), "the release does not match its picture", result);
    static const std::set<std::string_view> editions = {"Macintosh Edition", "Windows Edition",
                                                        "Not understand", "不明", ""};
    require(editions.count(result.edition) == 1, "unknown edition label", result);
    return 0;
}
