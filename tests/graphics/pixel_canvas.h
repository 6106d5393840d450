#pragma once
// What a drawing left in the framebuffer or an overlay plane, for comparing two
// drawings.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/framebuffer.h"
#include "platform/overlay.h"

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

// What draw() leaves on a blank screen, as drawn() gives it, once draw(plane)
// has left exactly the same pixels in a clear overlay plane and none on the
// blank screen; otherwise the failure is added and the picture returned is one
// that no drawing makes, so that the caller's comparison fails with its case.
template <typename Draw> Pixels drawn_on_both(Draw draw) {
    const Pixels on_screen = drawn([&] { draw(); });
    static platform::OverlayPlane plane;
    plane.clear();
    const bool screen_kept = drawn([&] { draw(plane); }) == Pixels{};
    Pixels in_overlay{};
    plane.composite(in_overlay.data());
    if (!screen_kept) ADD_FAILURE() << "drawing into an overlay plane changed the framebuffer";
    if (in_overlay != on_screen) ADD_FAILURE() << "the overlay plane got other pixels than the framebuffer";
    if (!screen_kept || in_overlay != on_screen) {
        Pixels impossible;
        impossible.fill(0xEE);
        return impossible;
    }
    return on_screen;
}

// The pixels of colour other than 0, as (x, y) in row order.
inline std::vector<std::pair<int, int>> lit_pixels(const Pixels& p) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < platform::SCREEN_HEIGHT; ++y)
        for (int x = 0; x < platform::SCREEN_WIDTH; ++x)
            if (p[size_t(y) * platform::SCREEN_WIDTH + size_t(x)]) out.emplace_back(x, y);
    return out;
}
