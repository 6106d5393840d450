#pragma once
// Palette PNG files of the 640 x 480 screen.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

bool write_indexed_png(const std::string& path, const std::vector<uint8_t>& indexes, int width, int height);
// Reads a PNG back as 0xRRGGBB pixels (tests compare screens with it).
bool read_png_rgb(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height);

} // namespace platform
