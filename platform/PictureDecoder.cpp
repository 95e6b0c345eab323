/*
 * Recognises a picture by its first bytes, not its file name, and passes it to the libpng or
 * libjpeg path. Both paths check the dimensions before allocating and write tightly packed BGRA
 * pixels. After a failure `out` may already hold a size and partial pixels, so callers must go by
 * the returned bool.
 */
#include "platform/PictureDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <png.h>

namespace engine {

namespace {

// At this limit a picture takes 16384 * 16384 * 4 bytes, or 1 GiB, and its sides fit an int
// easily.
constexpr int kLargestSide = 16384;

bool decodePng(const std::string& path, DecodedPicture& out, std::string& why) {
    png_image image;
    // libpng's simplified reader requires a zeroed struct with the version set before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        why = image.message;
        return false;
    }
    if (image.width == 0 || image.height == 0 || image.width > kLargestSide || image.height > kLargestSide) {
        // Reading the header allocated state inside `image`, which must be freed when the decode
        // stops here.
        png_image_free(&image);
        why = "absurd size";
        return false;
    }
    // Bytes B, G, R, A: one little-endian 0xAARRGGBB word a pixel.
    image.format = PNG_FORMAT_BGRA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    out.hasAlpha = true;
    // A row stride of 0 means rows follow each other without padding, matching the size of
    // `pixels`.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        why = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

struct JpegError {
    // Must stay the first member: jpegFail casts libjpeg's pointer to it back to the whole
    // JpegError.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg does not expect its error handler to return, and the default one ends the process. This
// one saves the text and jumps back into decodeJpeg.
void jpegFail(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, e->message);
    std::longjmp(e->jump, 1);
}

// Plain data only between setjmp and longjmp: nothing here needs destroying.
bool decodeJpeg(std::FILE* file, DecodedPicture& out, std::string& why) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = jpegFail;
    error.message[0] = '\0';
    // Set before the first call that can fail; a later libjpeg error arrives here with a non-zero
    // value.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        why = error.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > kLargestSide ||
        info.image_height > kLargestSide) {
        jpeg_destroy_decompress(&info);
        why = "absurd size";
        return false;
    }
    // Has to come after the header is read, which picks a default colour space, and before
    // decompression starts.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    out.hasAlpha = false;
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(out.pixels.data() + static_cast<size_t>(info.output_scanline) *
                                                                          static_cast<size_t>(out.width));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // JPEG has no alpha: libjpeg leaves the fourth byte at full.
    return true;
}

}  // namespace

bool decodePictureFile(const std::string& path, DecodedPicture& out, std::string& why) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        why = "cannot open the file";
        return false;
    }
    unsigned char magic[8] = {};
    const size_t got = std::fread(magic, 1, sizeof magic, file.get());
    if (got >= 8 && png_sig_cmp(magic, 0, 8) == 0) {
        // decodePng opens the path itself, so this handle is no longer needed.
        file.reset();
        return decodePng(path, out, why);
    }
    if (got >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) {
        // The signature check consumed up to 8 bytes, and libjpeg reads from the current position.
        std::rewind(file.get());
        return decodeJpeg(file.get(), out, why);
    }
    why = "neither PNG nor JPEG";
    return false;
}

}  // namespace engine
