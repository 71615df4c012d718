#pragma once

#include <paginox/inspection.h>

#include <QImage>

#include <filesystem>

namespace paginox {

// The document's thumbnail, its longer side at most size pixels: the first page's preview
// from its XMP, scaled down where it is larger, or else its release picture on a plain page;
// with the release's badge.
QImage thumbnailPicture(const std::filesystem::path& document, const DocumentFacts& facts,
                        int size);

} // namespace paginox
