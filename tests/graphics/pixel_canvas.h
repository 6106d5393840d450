#pragma once
// What a drawing left in the framebuffer, for comparing two drawings.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/framebuffer.h"

using Pixels = std::array<uint8_t, platform::SCREEN_WIDTH * platform::SCREEN_HEIGHT>;

// What draw() leaves on a blank screen; the screen itself is kept as it was, so
// that a drawing can be compared with what is on the screen.
template <typename Draw> Pixels drawn(Draw draw) {
    Pixels& screen = platform::framebuffer().pixels;
    const Pixels kept = screen;
    platform::framebuffer_clear();
    draw();
    Pixels result = screen;
    screen = kept;
    return result;
}

// The pixels of colour other than 0, as (x, y) in row order.
inline std::vector<std::pair<int, int>> lit_pixels(const Pixels& p) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < platform::SCREEN_HEIGHT; ++y)
        for (int x = 0; x < platform::SCREEN_WIDTH; ++x)
            if (p[size_t(y) * platform::SCREEN_WIDTH + size_t(x)]) out.emplace_back(x, y);
    return out;
}
