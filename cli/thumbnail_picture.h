#pragma once

#include <paginox/inspection.h>

#include <QImage>

#include <filesystem>

namespace paginox {

// The file's thumbnail, its longer side at most size pixels: the first page's preview from its
// XMP (an IDML package's or a snippet's from the XMP they carry), scaled down where it is larger,
// with the release's badge; or else its release picture on a plain page. A document cut short
// carries a warning sign.
QImage thumbnailPicture(const std::filesystem::path& document, const DocumentFacts& facts,
                        int size);

} // namespace paginox
