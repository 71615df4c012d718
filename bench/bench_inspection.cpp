// Measures the inspection against plain reads of the same files and prints each ratio with
// PASS or FAIL against its target. Linux only: it reads /proc/self for bytes read and memory.

#include "bench_support.h"
#include "document_builder.h"

#include <paginox/inspection.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace paginox::bench;

using paginox::testing::DocumentBuilder;
using paginox::testing::scanStart;
using paginox::testing::TemporaryDirectory;

constexpr std::uint64_t mebibyte = 1024 * 1024;
constexpr std::uint64_t worstCaseSize = 1024 * mebibyte;
constexpr std::uint64_t earlyRecordSize = 4096 * mebibyte;
constexpr int documentCount = 1000;
constexpr std::size_t smallDocumentSize = 120 * 1024;
constexpr int repetitions = 5;

// Bytes in which the first bytes of the field separators (09 40, 40 09) and of the build
// markers (4E) are frequent, so that a search meets many candidates. Bytes 0E and 2E never
// occur: every build marker, CS build marker and rescan marker holds one of them, so no block
// passes a stop test. A tail without 40 holds no field separator either.
class FillerBytes {
public:
    explicit FillerBytes(bool withSeparators) {
        for (unsigned i = 0; i < table_.size(); ++i) {
            unsigned char byte = static_cast<unsigned char>(i);
            if (i < 16)
                byte = 0x09;
            else if (i < 32)
                byte = 0x40;
            else if (i < 48)
                byte = 0x4E;
            else if (byte == 0x0E || byte == 0x2E)
                byte = 0x20;
            if (!withSeparators && byte == 0x40)
                byte = 0x41;
            table_[i] = static_cast<char>(byte);
        }
    }

    void fill(char* out, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) {
            // xorshift64: fast, and the same bytes on every run.
            state_ ^= state_ << 13;
            state_ ^= state_ >> 7;
            state_ ^= state_ << 17;
            out[i] = table_[state_ >> 56];
        }
    }

    std::string bytes(std::size_t length) {
        std::string out(length, '\0');
        fill(out.data(), length);
        return out;
    }

private:
    std::array<char, 256> table_{};
    std::uint64_t state_ = 0x9E3779B97F4A7C15u;
};

struct Timings {
    double measured;
    double reference;
};

// The fastest of several runs of each, taken in turns so that both meet the same load: the
// fastest is the least disturbed by the rest of the machine.
Timings bestSecondsOf(const std::function<void()>& measured,
                      const std::function<void()>& reference) {
    Timings best{secondsOf(measured), secondsOf(reference)};
    for (int i = 1; i < repetitions; ++i) {
        best.measured = std::min(best.measured, secondsOf(measured));
        best.reference = std::min(best.reference, secondsOf(reference));
    }
    return best;
}

void plainRead(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path.string());
    // Page-aligned, as dd's buffer: the kernel copies into an unaligned one at a fraction of
    // the speed.
    alignas(4096) static char buffer[mebibyte];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
    ::close(fd);
}

paginox::DocumentFacts inspect(const std::filesystem::path& path,
                               const paginox::InspectionSettings& settings = {}) {
    auto outcome = paginox::inspectDocument(path, {}, settings);
    if (auto* failure = std::get_if<paginox::InspectionFailure>(&outcome))
        throw std::runtime_error(path.string() + ": " + failure->reason);
    return std::get<paginox::DocumentFacts>(outcome);
}

// Writes a 1 GiB document: the header, then the body repeated to the end, then the tail.
std::filesystem::path writeRepeated(const std::filesystem::path& dir, const std::string& name,
                                    DocumentBuilder header, const std::string& body,
                                    const std::string& tail = {}) {
    const auto path = header.resize(scanStart).writeTo(dir, name);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    std::string chunk;
    while (chunk.size() < mebibyte)
        chunk += body;
    std::uint64_t written = scanStart;
    const std::uint64_t end = worstCaseSize - tail.size();
    while (written < end) {
        const std::size_t length =
            std::size_t(std::min<std::uint64_t>(chunk.size(), end - written));
        out.write(chunk.data(), std::streamsize(length));
        written += length;
    }
    out << tail;
    out.close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ::fsync(fd);
    ::close(fd);
    return path;
}

// Times the inspection of a document against one plain read of it, both from the page cache.
bool againstPlainRead(const std::string& description, const std::filesystem::path& path,
                      double target) {
    plainRead(path);
    const auto [inspection, plain] =
        bestSecondsOf([&] { inspect(path); }, [&] { plainRead(path); });
    std::filesystem::remove(path);
    return report(description +
                      format(": inspection %.3f s, plain read %.3f s, ratio %.2f (target at most ",
                             inspection, plain, inspection / plain) +
                      format("%.1f)", target, 0, 0),
                  inspection / plain <= target);
}

const char* nameOf(paginox::SearchWidth width) {
    switch (width) {
    case paginox::SearchWidth::Portable:
        return "portable";
    case paginox::SearchWidth::Avx2:
        return "AVX2";
    default:
        return "AVX-512";
    }
}

// Times the inspection of a 1 GiB document with each search the processor has, each against a
// plain read of it, both from the page cache: the widest within the target ratio, and the
// portable one, which processors without AVX2 take, at least 2 GB/s. Others are shown beside.
bool everySearchAgainstPlainRead(const std::string& description, const std::filesystem::path& path,
                                 double target) {
    constexpr double portableTarget = 2.0; // GB/s
    plainRead(path);
    const paginox::SearchWidth widest = paginox::widestSearchAvailable();
    bool pass = true;
    for (int width = int(widest); width >= int(paginox::SearchWidth::Portable); --width) {
        paginox::InspectionSettings settings;
        settings.widestSearch = paginox::SearchWidth(width);
        const auto [inspection, plain] =
            bestSecondsOf([&] { inspect(path, settings); }, [&] { plainRead(path); });
        const double gigabytesPerSecond = double(worstCaseSize) / inspection / 1e9;
        std::string line = description + ", " + nameOf(settings.widestSearch) +
                           format(" search: inspection %.3f s, plain read %.3f s, ratio %.2f",
                                  inspection, plain, inspection / plain);
        bool linePass = true;
        if (settings.widestSearch == widest) {
            line += format(" (target at most %.1f)", target);
            linePass = inspection / plain <= target;
        }
        if (settings.widestSearch == paginox::SearchWidth::Portable) {
            line += format(", %.2f GB/s (target at least %.1f GB/s)", gigabytesPerSecond,
                           portableTarget);
            linePass = linePass && gigabytesPerSecond >= portableTarget;
        }
        if (settings.widestSearch == widest ||
            settings.widestSearch == paginox::SearchWidth::Portable)
            pass = report(line, linePass) && pass;
        else
            std::cout << line << std::endl;
    }
    std::filesystem::remove(path);
    return pass;
}

// A 1 GiB document of InDesign 2024 whose newest build record lies at its very end.
bool recentRelease(const std::filesystem::path& dir) {
    FillerBytes filler(true);
    const std::string record = std::string(14, '\x01') + "\x0A@19.0.0.151";
    const auto path = writeRepeated(dir, "recent.indd", DocumentBuilder::littleEndian(19),
                                    filler.bytes(mebibyte), record);
    if (inspect(path).build != "19.0.0.151")
        throw std::runtime_error("the 2024 document's record at its end was not found");
    return againstPlainRead("2024 document, 1 GiB, record at its end", path, 1.5);
}

// Documents whose every few bytes come close to a pattern the inspection searches for.
bool nearMisses(const std::filesystem::path& dir) {
    struct Family {
        const char* description;
        DocumentBuilder header;
        std::string body;
    };
    const Family families[] = {
        {"near misses, big-endian CS3, body j0j0...", DocumentBuilder::bigEndian(5), "j0"},
        {"near misses, little-endian CS6, body E6 30 38 2E repeated",
         DocumentBuilder::littleEndian(8), "\xE6\x30\x38\x2E"},
        {"near misses, little-endian CS6, the build marker less its last byte repeated",
         DocumentBuilder::littleEndian(8), "\x4E\x0E\x66\x6A\x30\xE6"},
        {"near misses, 2024 build-record tags before almost-builds",
         DocumentBuilder::littleEndian(19), "\x0A@19.0.0.15:"},
    };
    bool pass = true;
    for (const Family& family : families) {
        const auto path = writeRepeated(dir, "near-miss.indd", family.header, family.body);
        pass = everySearchAgainstPlainRead(family.description, path, 2.0) && pass;
    }
    return pass;
}

// Documents of zeros, where no search finds a candidate: a little-endian CS6 one, which the
// block scan reads, and a big-endian 2024 one, which only the record search reads.
bool zeros(const std::filesystem::path& dir) {
    bool pass = true;
    for (const bool recent : {false, true}) {
        const auto path = writeRepeated(dir, "zeros.indd",
                                        recent ? DocumentBuilder::bigEndian(19)
                                               : DocumentBuilder::littleEndian(8),
                                        std::string(1, '\0'));
        pass = everySearchAgainstPlainRead(recent ? "zeros, big-endian 2024 document, 1 GiB"
                                                  : "zeros, little-endian CS6 document, 1 GiB",
                                           path, 2.0) &&
               pass;
    }
    return pass;
}

// 1 TiB documents, one hole but for a block of data in the middle: a CS6 document whose build
// record is there, and a 2024 document whose records are searched from end to end.
bool sparseDocuments(const std::filesystem::path& dir) {
    constexpr std::uint64_t size = std::uint64_t(1) << 40;
    bool pass = true;
    for (const bool recent : {false, true}) {
        auto document =
            recent ? DocumentBuilder::littleEndian(19) : DocumentBuilder::littleEndian(8);
        const auto path = document.writeTo(dir, "sparse.indd");
        const std::string block =
            recent ? DocumentBuilder::littleEndian(19).taggedBuild(100, 1, "19.0.0.151").bytes()
                   : DocumentBuilder::littleEndian(8).buildRecord(100, 1, "8.0.0.370").bytes();
        {
            std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
            out.seekp(std::streamoff(size / 2)) << block.substr(48);
        }
        std::filesystem::resize_file(path, size);
        paginox::DocumentFacts facts;
        const double seconds = secondsOf([&] { facts = inspect(path); });
        std::filesystem::remove(path);
        pass = report(format(recent ? "sparse 1 TiB 2024 document: %.3f s (target under 1 s)"
                                    : "sparse 1 TiB CS6 document: %.3f s (target under 1 s)",
                             seconds, 0, 0),
                      seconds < 1.0 && facts.build == (recent ? "19.0.0.151" : "8.0.0.370")) &&
               pass;
    }
    return pass;
}

// A 1 GiB document in which no block passes a stop test and the last block holds no field
// separator, so the rescan runs over the whole document as well.
bool worstCase(const std::filesystem::path& dir) {
    const auto path = DocumentBuilder::littleEndian(8).resize(scanStart).writeTo(dir, "worst.indd");
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        FillerBytes filler(true);
        std::vector<char> chunk(mebibyte);
        for (std::uint64_t written = scanStart; written < worstCaseSize - mebibyte;) {
            const std::size_t length =
                std::min<std::uint64_t>(chunk.size(), worstCaseSize - mebibyte - written);
            filler.fill(chunk.data(), length);
            out.write(chunk.data(), std::streamsize(length));
            written += length;
        }
        FillerBytes(false).fill(chunk.data(), mebibyte);
        out.write(chunk.data(), std::streamsize(mebibyte));
    }
    // Written back to the disk first, so that the write-back does not run during the timings.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ::fsync(fd);
    ::close(fd);
    // Only a final block without a field separator, in both scans, leaves the edition unknown.
    if (inspect(path).edition != paginox::Edition::Unknown)
        throw std::runtime_error("the worst-case document does not end in the rescan");
    plainRead(path); // into the page cache

    const auto [inspection, plain] =
        bestSecondsOf([&] { inspect(path); }, [&] { plainRead(path); });
    const bool timePass = report(
        format("worst case, 1 GiB: inspection %.3f s, plain 1 MiB read loop %.3f s, ratio %.2f "
               "(target at most 2.0)",
               inspection, plain, inspection / plain),
        inspection / plain <= 2.0);

    // Peak resident memory during one inspection, over what the process held before it.
    std::ofstream("/proc/self/clear_refs") << "5"; // resets the peak
    const std::uint64_t before = procValue("/proc/self/status", "VmRSS:");
    inspect(path);
    const std::uint64_t growth = procValue("/proc/self/status", "VmHWM:") - before;
    const bool memoryPass =
        report("memory: peak resident growth during the worst case " + std::to_string(growth) +
                   " KiB (target a few MB, at most 4096 KiB)",
               growth <= 4096);
    std::filesystem::remove(path);
    return timePass && memoryPass;
}

// A 4 GiB document (sparse) whose build record sits in the first block.
bool earlyRecord(const std::filesystem::path& dir) {
    const auto path = DocumentBuilder::bigEndian(5)
                          .buildRecord(scanStart, 0x00, "5.0.4.682")
                          .writeTo(dir, "early.indd");
    std::filesystem::resize_file(path, earlyRecordSize);

    const std::uint64_t before = procValue("/proc/self/io", "rchar:");
    const paginox::DocumentFacts result = inspect(path);
    const std::uint64_t read = procValue("/proc/self/io", "rchar:") - before;
    std::filesystem::remove(path);
    return report("build record in the first block of a 4 GiB document: read " +
                      std::to_string(read) + " bytes, " +
                      format("%.6f of the document", double(read) / double(earlyRecordSize), 0, 0) +
                      " (target well under 1 MB)",
                  read < 1000 * 1000 && result.build == "5.0.4.682");
}

// 1,000 documents of 120 KB, their build records spread from the first block to the end.
bool manyDocuments(const std::filesystem::path& dir, const std::string& executable) {
    std::vector<std::string> desk = {executable, "--print"};
    std::vector<std::string> cat = {"cat"};
    FillerBytes filler(true);
    for (int i = 0; i < documentCount; ++i) {
        const std::size_t recordOffset =
            scanStart + (smallDocumentSize - scanStart - 100) * std::size_t(i) / documentCount;
        auto builder = i % 2 ? DocumentBuilder::bigEndian(5) : DocumentBuilder::littleEndian(8);
        builder.resize(smallDocumentSize).put(48, filler.bytes(smallDocumentSize - 48));
        builder.buildRecord(recordOffset, 0x01, "8.0.2.413").resize(smallDocumentSize);
        const auto path = builder.writeTo(dir, "document-" + std::to_string(i) + ".indd");
        desk.push_back(path.string());
        cat.push_back(path.string());
    }
    if (run(desk) != 0 || run(cat) != 0) // also brings the files into the page cache
        throw std::runtime_error("the --print call or cat failed");

    const auto [print, plain] = bestSecondsOf([&] { run(desk); }, [&] { run(cat); });
    return report(format("1000 documents of 120 KB: one --print call %.3f s, cat %.3f s, ratio "
                         "%.2f (target at most 1.0)",
                         print, plain, print / plain),
                  print <= plain);
}

} // namespace

// Runs every measurement, or only those named on the command line (near-misses, zeros, ...).
int main(int argc, char** argv) {
    try {
        TemporaryDirectory dir;
        std::cout << "Paginox Desk benchmark, documents in " << dir.path().string() << std::endl;
        const std::vector<std::string> chosen(argv + 1, argv + argc);
        const std::pair<const char*, std::function<bool()>> measurements[] = {
            {"worst-case", [&] { return worstCase(dir.path()); }},
            {"recent-release", [&] { return recentRelease(dir.path()); }},
            {"near-misses", [&] { return nearMisses(dir.path()); }},
            {"zeros", [&] { return zeros(dir.path()); }},
            {"sparse", [&] { return sparseDocuments(dir.path()); }},
            {"early-record", [&] { return earlyRecord(dir.path()); }},
            {"many-documents", [&] { return manyDocuments(dir.path(), PAGINOX_DESK_EXECUTABLE); }},
        };
        for (const std::string& name : chosen) {
            if (std::none_of(std::begin(measurements), std::end(measurements),
                             [&name](const auto& m) { return name == m.first; }))
                throw std::runtime_error("no measurement named " + name);
        }
        bool pass = true;
        for (const auto& [name, measure] : measurements) {
            if (chosen.empty() || std::find(chosen.begin(), chosen.end(), name) != chosen.end())
                pass = measure() && pass;
        }
        return pass ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "benchmark failed: " << e.what() << std::endl;
        return 2;
    }
}
