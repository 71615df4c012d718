#include "fuzz_require.h"

#include <paginox/file_reading.h>
#include <paginox/result_labels.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// The input's first byte chooses the reader by the name it is given: an IDML package (the zip
// reader and the package's parts), a snippet, an InCopy story or INX (the XML reader); the rest
// is the file.
constexpr const char* extensions[] = {".idml", ".idms", ".icml", ".inx"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("paginox-fuzz-interchange-" + std::to_string(getpid()) + extensions[data[0] % 4]);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    paginox::MachineLookups lookups;
    lookups.font = [](const paginox::FontUse&) { return false; };
    lookups.file = [](const std::filesystem::path&, const std::filesystem::path&) {
        return std::optional<std::filesystem::path>();
    };
    const paginox::FileReading reading =
        paginox::readFileWithDetails(path, {}, lookups, paginox::PreviewImages::LeftOut);
    const paginox::InspectionOutcome facts = paginox::inspectFile(path);
    std::filesystem::remove(path);
    // The facts alone read less (the details may find a hostile part past the head), but must
    // agree with those the details were read with.
    require(reading.outcome.index() == facts.index() || reading.outcome.index() == 1,
            "the facts alone and with details disagree");
    if (const auto* read = std::get_if<paginox::DocumentFacts>(&facts)) {
        const auto* full = std::get_if<paginox::DocumentFacts>(&reading.outcome);
        if (full && full->isDocument)
            require(read->isDocument && full->kind == read->kind && full->build == read->build &&
                        full->major == read->major,
                    "the facts alone and with details disagree");
        require(read->isDocument != read->notWhatItsNameSays.has_value(),
                "a file that is not what its name says gives no reason");
        const paginox::ResultLabels labels = paginox::labelsFor(*read);
        require(labels.build.find_first_of("\t\n\r") == std::string::npos,
                "the build label holds a tab or a line break");
    }
    return 0;
}
