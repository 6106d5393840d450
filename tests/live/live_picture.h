#pragma once
// Screenshots read back, and the pixels of one colour in a part of the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "chartview/chart_window.h"
#include "platform/framebuffer.h"
#include "platform/png_file.h"

namespace live_test {

struct Area {
    int left, top, right, bottom; // inclusive
};
constexpr Area CHART_AREA{CHART_WIN_LEFT, CHART_WIN_TOP, CHART_WIN_RIGHT, CHART_WIN_BOTTOM};
constexpr Area HEADER_AREA{168, 0, 631, 15}; // row 1 from column 22
constexpr Area PANEL_AREA{0, 0, 159, 447};   // columns 1-20, rows 1-28

struct Picture {
    std::vector<uint32_t> rgb;
    int width = 0, height = 0;

    explicit Picture(const std::filesystem::path& png) {
        EXPECT_TRUE(platform::read_png_rgb(png.string(), rgb, width, height)) << png;
    }
    int count(platform::palette::Colour colour, Area a) const {
        if (rgb.empty()) return 0;
        int n = 0;
        for (int y = a.top; y <= a.bottom; ++y)
            for (int x = a.left; x <= a.right; ++x)
                n += rgb[size_t(y) * size_t(width) + size_t(x)] == platform::MODE12H_PALETTE[colour];
        return n;
    }
};

} // namespace live_test
