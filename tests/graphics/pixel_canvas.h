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

// What draw(plane) leaves in a clear overlay plane, over a screen of colour 0.
// The framebuffer must stay blank meanwhile (a failure is added if not).
template <typename Draw> Pixels drawn_in_overlay(Draw draw) {
    static platform::OverlayPlane plane;
    plane.clear();
    if (drawn([&] { draw(plane); }) != Pixels{})
        ADD_FAILURE() << "drawing into an overlay plane changed the framebuffer";
    Pixels in_overlay{};
    plane.composite(in_overlay.data());
    return in_overlay;
}

// What draw() leaves on a blank screen, as drawn() gives it, once draw(plane)
// has left exactly the same pixels in an overlay plane; otherwise the failure is
// added and the picture returned is one that no drawing makes, so that the
// caller's comparison fails with its case.
template <typename Draw> Pixels drawn_on_both(Draw draw) {
    const Pixels on_screen = drawn([&] { draw(); });
    if (drawn_in_overlay(draw) == on_screen) return on_screen;
    ADD_FAILURE() << "the overlay plane got other pixels than the framebuffer";
    Pixels impossible;
    impossible.fill(0xEE);
    return impossible;
}

// The pixels of colour other than 0, as (x, y) in row order.
inline std::vector<std::pair<int, int>> lit_pixels(const Pixels& p) {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < platform::SCREEN_HEIGHT; ++y)
        for (int x = 0; x < platform::SCREEN_WIDTH; ++x)
            if (p[size_t(y) * platform::SCREEN_WIDTH + size_t(x)]) out.emplace_back(x, y);
    return out;
}
