#pragma once

#include <paginox/inspection.h>

#include <string>

namespace paginox {

// Texts a fresh result window shows where the inspection leaves a field alone.
namespace designTimeText {
inline constexpr char release[] = "Adobe InDesign CS3";
inline constexpr char edition[] = "Macintosh Edition";
inline constexpr char build[] = "サブバージョン不明";
} // namespace designTimeText

// What a result window shows for one document, and what its Copy line and --print carry. All
// texts are valid UTF-8; the build never holds a tab or a line break, whatever bytes the
// document carries.
struct ResultLabels {
    std::string release;
    std::string picture; // release picture file name, e.g. "cs3.tif"
    std::string edition;
    std::string build;
};

// A file that is not what its name says shows so in its kind's words: "InDesign書類ではありません",
// "IDML パッケージではありません", "スニペットではありません", "InCopy ストーリーではありません",
// "INX ファイルではありません".
ResultLabels labelsFor(const DocumentFacts& facts);

// Why a file is not what its name says, in English, as the command line writes it:
// "designmap.xml is encrypted", "Stories/Story_u1.xml: the XML is nested deeper than 128
// elements".
std::string reasonText(const NotWhatItsNameSays& reason);

// The edition as a result window names it ("Windows Edition"; "不明" when unknown).
std::string editionLabel(Edition edition);

// The build as a label shows it: printable ASCII as is, every other byte as U+FFFD.
std::string displayedBuild(std::string_view build);

} // namespace paginox
