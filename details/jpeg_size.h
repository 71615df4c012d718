#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace paginox {

// How many characters of a picture's base64 text are decoded to find its size: enough for the
// markers a JPEG writes before its frame and scan headers, tables and Photoshop's notes included.
inline constexpr std::size_t pictureHeaderText = 16 * 1024;

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size of the JPEG whose base64 text (line breaks allowed) starts with text, as its frame
// header gives it: only the first pictureHeaderText characters are decoded, and not one pixel.
// Nothing when they do not hold a JPEG's headers.
std::optional<PictureSize> jpegSizeOf(std::string_view text);

} // namespace paginox
