#include <paginox/inspection.h>

#include "block_scan.h"
#include "build_record.h"
#include "header_probe.h"
#include "read_only_file.h"

#include <cctype>

namespace paginox {

namespace {

constexpr std::string_view documentExtension = ".indd";

InspectionFailure openingFailure(const std::string& reason) {
    return {"cannot be read: " + reason};
}

void showRelease(InspectionResult& result, const Release& release) {
    result.picture = release.picture;
    result.releaseLabel = release.label;
}

// Writes the build string of a final scan block, and what it tells of release and edition.
void showBuildRecord(InspectionResult& result, const BuildRecordFields& fields) {
    const std::string_view build = buildStringOf(fields);
    result.buildLabel = displayedBuildString(build);
    if (isCs55Build(build))
        showRelease(result, cs55Release());
    result.editionLabel = editionLabelOf(fields.infoField, result.byteOrder);
}

} // namespace

bool hasDocumentName(std::string_view fileName) {
    if (fileName.size() < documentExtension.size())
        return false;
    const std::string_view ending = fileName.substr(fileName.size() - documentExtension.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(ending[i])) != documentExtension[i])
            return false;
    }
    return true;
}

InspectionOutcome inspectDocument(const std::filesystem::path& path, const YieldPoint& yieldPoint) {
    std::string header(documentHeaderSize, '\0');
    {
        auto opened = ReadOnlyFile::open(path);
        if (auto* reason = std::get_if<std::string>(&opened))
            return openingFailure(*reason);
        auto& file = std::get<ReadOnlyFile>(opened);
        header.resize(file.readAt(0, header.data(), header.size()));
    }

    InspectionResult result;
    const HeaderProbe probe = probeHeader(header);
    result.byteOrder = probe.byteOrder;
    result.versionValue = probe.versionValue;
    const Release release = releaseFromHeader(probe);
    showRelease(result, release);
    if (!release.hasBuildRecord) {
        result.editionLabel.clear();
        return result;
    }

    auto opened = ReadOnlyFile::open(path);
    if (auto* reason = std::get_if<std::string>(&opened))
        return openingFailure(*reason);
    auto& file = std::get<ReadOnlyFile>(opened);

    const SearchStrings strings = searchStringsFor(probe.byteOrder, *probe.versionValue);
    const std::vector<std::string> stopPatterns =
        *probe.versionValue == 3 ? std::vector{strings.csBuildMarker}
                                 : std::vector{strings.buildMarker, strings.fieldSeparator};
    const BlockScanResult scan = scanBlocks(file, stopPatterns, strings.rescanMarker, yieldPoint);

    const std::string mainBlock = readScanBlock(file, scan.mainBlockOffset);
    const BuildRecordFields mainFields = splitFields(mainBlock, strings.fieldSeparator);
    if (mainFields.count == 0) {
        result.buildLabel = "不明";
        result.editionLabel = "不明";
    } else if (mainFields.count >= 2) {
        showBuildRecord(result, mainFields);
    } else {
        // No field separator in the last block: look again for the record by its version
        // number instead of by the build marker.
        const std::string rescanBlock = readScanBlock(file, scan.rescanBlockOffset);
        const BuildRecordFields rescanFields = splitFields(rescanBlock, strings.fieldSeparator);
        if (rescanFields.count >= 2) {
            showBuildRecord(result, rescanFields);
        } else {
            result.buildLabel = displayedBuildString(buildStringOf(rescanFields));
            result.editionLabel = "不明";
        }
    }
    return result;
}

} // namespace paginox
