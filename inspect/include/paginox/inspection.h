#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace paginox {

enum class ByteOrder { BigEndian, LittleEndian };

// Texts a fresh result window shows before the inspection writes anything.
namespace designTimeText {
inline constexpr char release[] = "Adobe InDesign CS3";
inline constexpr char edition[] = "Macintosh Edition";
inline constexpr char build[] = "サブバージョン不明";
} // namespace designTimeText

// Everything a result window shows for one document. Fields the inspection leaves alone keep
// the design-time texts above. All texts are valid UTF-8; the build label never holds a tab
// or a line break, whatever bytes the document carries.
struct InspectionResult {
    std::string releaseLabel = designTimeText::release;
    std::string picture; // release picture file name, e.g. "cs3.tif"
    std::string editionLabel = designTimeText::edition;
    std::string buildLabel = designTimeText::build;
    ByteOrder byteOrder = ByteOrder::LittleEndian;
    std::optional<int> versionValue; // absent when the document is too short to hold it
};

struct InspectionFailure {
    std::string reason;
};

using InspectionOutcome = std::variant<InspectionResult, InspectionFailure>;

// Called once for every scan block that does not end the scan, so that a caller with a user
// interface can keep it responsive while a large document is searched.
using YieldPoint = std::function<void()>;

// True when the file name (without directories) ends in ".indd", ignoring ASCII letter case.
bool hasDocumentName(std::string_view fileName);

// Inspects one document, read-only. Fails only when the document cannot be opened for reading
// or is not a regular file; contents that do not match the expected layout end in result texts.
// The caller applies the name test first.
InspectionOutcome inspectDocument(const std::filesystem::path& path,
                                  const YieldPoint& yieldPoint = {});

} // namespace paginox
