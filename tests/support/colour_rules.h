#pragma once
// What the palettes promise, for tests of the colours and of screenshots.
#include <cmath>
#include <cstdint>

namespace test_support {

// Relative luminance of an sRGB colour 0xRRGGBB, 0 for black to 1 for white:
// each channel linearised by the sRGB transfer function (IEC 61966-2-1), then
// weighted by the ITU-R BT.709 primaries.
inline double relative_luminance(uint32_t rgb) {
    auto linear = [](uint32_t channel) {
        double c = double(channel & 0xFF) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
}

// A dark red or grey: neither green nor blue above red.
inline bool red_or_grey(uint32_t rgb) {
    uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return g <= r && b <= r;
}

// The night palette's limit: a tenth of the day's white.
constexpr double NIGHT_LUMINANCE_LIMIT = 0.10;

} // namespace test_support
