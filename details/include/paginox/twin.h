#pragma once

#include <paginox/file_kind.h>

#include <filesystem>
#include <string_view>

namespace paginox {

// How the twin's save stands to the file's own, by their XMP: the same save (the same
// xmpMM:InstanceID), an earlier or a later one by xmp:ModifyDate, or another save where the
// dates cannot tell.
enum class TwinSave { Same, Earlier, Later, Other };

// The word --details writes for it: "same", "earlier", "later", "other".
constexpr std::string_view twinSaveName(TwinSave save) {
    switch (save) {
    case TwinSave::Same:
        return "same";
    case TwinSave::Earlier:
        return "earlier";
    case TwinSave::Later:
        return "later";
    case TwinSave::Other:
        break;
    }
    return "other";
}

// The same document in its other form in the file's folder: for a document or template, the
// IDML package exported from it; for an IDML package, the document it was exported from. Both
// carry the same xmpMM:DocumentID. Found by findTwin (interchange/twin_finder.h).
struct Twin {
    std::filesystem::path path;
    FileKind kind = FileKind::Idml;
    TwinSave save = TwinSave::Other;
};

} // namespace paginox
