#pragma once

#include <paginox/build_history.h>
#include <paginox/inspection.h>

#include <optional>
#include <string>

namespace paginox {

// The earliest release that opens the document, named as the result window names releases
// ("Adobe InDesign CS5.5", "Ver.22"): its own release, as a document opens in its own and every
// later release. Nothing for files that are not documents or whose release is unknown or older
// than CS, nor for interchange files (IDML, snippets, InCopy, INX): the oldest release that opens
// them is the one their instruction names, which their details read.
std::optional<std::string> opensIn(const DocumentFacts& facts);

// How a person with a release older than the document's opens it: the sender exports it in a
// format that older release reads.
struct OlderReleaseRoute {
    std::string exportFormat; // "INX" or "IDML"
    std::string opensIn;      // the oldest release that opens the export, named as opensIn names it
};

// For documents and templates of CS2 to CS4: an INX export, which the release before opens (an
// INX's readerVersion is one below its own release); from CS5 on, an IDML export, which CS4 and
// every later release opens. Nothing for CS and older documents or an unknown release.
std::optional<OlderReleaseRoute> olderReleases(const DocumentFacts& facts);

// The release that wrote a build of the save history, named the same way.
std::string releaseOf(const SavedBuild& build);

} // namespace paginox
