/*
 * Turns sixteen-colour index images into palette PNGs, and reads PNGs back as packed RGB. The
 * encoder has libpng write through a callback into a string, so the file writer holds the whole
 * picture before it touches the disk. Reading uses libpng's simplified API and shares nothing with
 * the encoder.
 */
#include "platform/png_file.h"

#include <png.h>

#include <cstdio>

namespace platform {

namespace {

void append_to_string(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

void no_flush(png_structp) {}

} // namespace

std::string encode_indexed_png(const uint8_t* indexes, int width, int height, const std::array<uint32_t, 16>& colours) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back here, so one branch frees both structs and drops the
    // partial output. png and info are set before setjmp and so keep their values after a jump.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, append_to_string, no_flush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        // The cast to a byte drops the higher channels: 0x336699 gives 0x33, then 0x3366 cut to
        // 0x66, then 0x99.
        palette[i].red = png_byte(colours[size_t(i)] >> 16);
        palette[i].green = png_byte(colours[size_t(i)] >> 8);
        palette[i].blue = png_byte(colours[size_t(i)]);
    }
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, indexes + size_t(y) * size_t(width));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool write_indexed_png(const std::string& path, const std::vector<uint8_t>& indexes, int width, int height,
                       const std::array<uint32_t, 16>& colours) {
    std::string png = encode_indexed_png(indexes.data(), width, height, colours);
    // Leaving before fopen keeps an existing file as it was when encoding fails.
    if (png.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose stands first so that the file is closed even after a short write; it also flushes,
    // and can fail where fwrite did not.
    return std::fclose(f) == 0 && written;
}

bool read_png_rgb(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Set before PNG_IMAGE_SIZE, which depends on it: three bytes a pixel here.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
    width = int(image.width);
    height = int(image.height);
    pixels.resize(size_t(width) * size_t(height));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    return true;
}

} // namespace platform
