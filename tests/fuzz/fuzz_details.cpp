#include "fuzz_require.h"

#include <paginox/document_details.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

constexpr std::size_t pageSize = 4096;
constexpr std::size_t objectsAt = 2 * pageSize;
constexpr std::string_view documentSignature("\x06\x06\xED\xF5\xD8\x1D\x46\xE5"
                                             "\xBD\x31\xEF\xE7\xFE\x74\xB7\x1D",
                                             16);

std::filesystem::path documentPath() {
    return std::filesystem::temp_directory_path() /
           ("paginox-fuzz-details-" + std::to_string(getpid()) + ".indd");
}

void putLittleEndian(std::string& bytes, std::size_t offset, std::uint64_t value,
                     std::size_t width) {
    for (std::size_t i = 0; i < width; ++i)
        bytes[offset + i] = char(value >> (8 * i) & 0xFF);
}

// Two master pages, so that most inputs reach the objects: the input's first byte chooses the
// byte order and which page is current, its second how many file pages the current one counts
// (the other counts two), and the rest follows from offset 8192 on, where the objects begin.
std::string documentFrom(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t choice = size > 0 ? data[0] : 0;
    const std::uint32_t filePages = size > 1 ? data[1] % 4 : 2;
    std::string document(objectsAt, '\0');
    for (const std::size_t page : {std::size_t(0), pageSize}) {
        document.replace(page, documentSignature.size(), documentSignature);
        const bool bigEndian = choice & 1;
        document[page + 24] = bigEndian ? 2 : 1;
        document[page + (bigEndian ? 32 : 29)] = 13;
        const bool current = (page == 0) != bool(choice & 2);
        putLittleEndian(document, page + 264, current ? 2 : 1, 8);
        putLittleEndian(document, page + 280, current ? filePages : 2, 4);
    }
    if (size > 2)
        document.append(reinterpret_cast<const char*>(data + 2), size - 2);
    return document;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = documentPath();
    {
        const std::string document = documentFrom(data, size);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(document.data(), std::streamsize(document.size()));
    }
    const auto inspected = paginox::inspectDocument(path);
    const auto* facts = std::get_if<paginox::DocumentFacts>(&inspected);
    require(facts != nullptr, "the inspection of a regular file failed");
    // Fonts are looked up for real; links only by name, so that no run depends on the files
    // of the machine it runs on.
    const paginox::MachineLookups lookups = {
        paginox::isFontInstalled,
        [](const std::filesystem::path&, const std::filesystem::path&) { return std::nullopt; }};
    const auto outcome = paginox::readDocumentDetails(path, *facts, {}, lookups);
    const paginox::PagePreviews previews = paginox::readPagePreviews(path);
    std::filesystem::remove(path);

    const auto* details = std::get_if<paginox::DocumentDetails>(&outcome);
    require(details != nullptr, "the details of a regular file failed");
    const paginox::XmpDetails& xmp = details->xmp;
    require((xmp.problem == paginox::XmpProblem::None) == !xmp.error,
            "an error without a problem, or a problem without an error");
    require(previews.problem == xmp.problem && previews.pages.size() == xmp.previews.size(),
            "the previews alone differ from the previews of the details");
    require(facts->complete || details->completeness == paginox::Completeness::ShorterThanFilePages,
            "the facts say the document was cut within its file pages, the details do not");
    for (const auto& font : xmp.fonts)
        require(font.installed.has_value() && font.packaged.has_value(), "a font was not checked");
    for (const auto& link : xmp.links)
        require(!link.found, "a link was found where nothing is");

    // The packet's own parsing, with the input as the packet; without the images' text the
    // toolkit must read the same.
    const std::string_view packet(reinterpret_cast<const char*>(data), size);
    const paginox::XmpDetails kept = paginox::parseXmpDetails(packet);
    const paginox::XmpDetails left =
        paginox::parseXmpDetails(packet, paginox::PreviewImages::LeftOut);
    require(left.problem == kept.problem && left.creatorTool == kept.creatorTool &&
                left.history.size() == kept.history.size() &&
                left.fonts.size() == kept.fonts.size() && left.links.size() == kept.links.size() &&
                left.previews.size() == kept.previews.size(),
            "the packet without its images' text reads otherwise");
    for (std::size_t i = 0; i < left.previews.size(); ++i)
        require(left.previews[i].image.empty() &&
                    left.previews[i].width == kept.previews[i].width &&
                    left.previews[i].height == kept.previews[i].height,
                "a preview without its image's text reads otherwise");
    return 0;
}
