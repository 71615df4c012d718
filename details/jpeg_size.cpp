#include "jpeg_size.h"

#include <openssl/evp.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>

// jpeglib.h uses size_t and FILE without declaring them.
#include <jpeglib.h>

namespace paginox {

namespace {

std::string decodedBase64(std::string_view text) {
    text = text.substr(0, pictureHeaderText);
    const std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> context(
        EVP_ENCODE_CTX_new(), EVP_ENCODE_CTX_free);
    if (!context)
        return {};
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    int length = 0;
    EVP_DecodeInit(context.get());
    // Text cut within a group of four characters decodes up to that group.
    if (EVP_DecodeUpdate(context.get(), out, &length,
                         reinterpret_cast<const unsigned char*>(text.data()), int(text.size())) < 0)
        return {};
    int last = 0;
    EVP_DecodeFinal(context.get(), out + length, &last);
    bytes.resize(std::size_t(length));
    return bytes;
}

// The library reports a fault by calling error_exit, which must not return.
struct QuietErrors {
    jpeg_error_mgr manager;
    std::jmp_buf fault;
};

void leave(j_common_ptr info) {
    std::longjmp(reinterpret_cast<QuietErrors*>(info->err)->fault, 1);
}

// Warnings and notes would go to standard error.
void keepQuiet(j_common_ptr) {}

// Kept apart from anything with a destructor, which the long jump would pass over.
bool readHeader(const std::string& bytes, PictureSize& size) {
    jpeg_decompress_struct info;
    QuietErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leave;
    errors.manager.output_message = keepQuiet;
    if (setjmp(errors.fault)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    const bool read = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
    size = {int(info.image_width), int(info.image_height)};
    jpeg_destroy_decompress(&info);
    return read;
}

} // namespace

std::optional<PictureSize> jpegSizeOf(std::string_view text) {
    const std::string bytes = decodedBase64(text);
    PictureSize size;
    if (bytes.empty() || !readHeader(bytes, size) || size.width <= 0 || size.height <= 0)
        return std::nullopt;
    return size;
}

} // namespace paginox
