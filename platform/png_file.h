#pragma once
// Palette PNG files of the 640 x 480 screen.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Each index shown in the colour colours[index] (0xRRGGBB).
bool write_indexed_png(const std::string& path, const std::vector<uint8_t>& indexes, int width, int height,
                       const std::array<uint32_t, 16>& colours);
// The same PNG in memory, of rows of width indexes each; empty when it cannot be made.
std::string encode_indexed_png(const uint8_t* indexes, int width, int height, const std::array<uint32_t, 16>& colours);
// Reads a PNG back as 0xRRGGBB pixels (tests compare screens with it).
bool read_png_rgb(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height);

} // namespace platform
