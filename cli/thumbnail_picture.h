#pragma once

#include <paginox/inspection.h>

#include <QImage>

#include <filesystem>

namespace paginox {

// The document's thumbnail, its longer side at most size pixels: the first page's preview
// from its XMP, scaled down where it is larger, with the release's badge; or else its release
// picture on a plain page. A document cut short carries a warning sign.
QImage thumbnailPicture(const std::filesystem::path& document, const DocumentFacts& facts,
                        int size);

} // namespace paginox
