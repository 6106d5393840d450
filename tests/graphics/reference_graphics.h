/*
 * Two walkers step through a quadrant or a line in long long coordinates and hand each step to a
 * callable. The drawing functions pass in callables that clip the point and write it straight into
 * the shared framebuffer, circles and chart lines against the chart window, pattern lines against
 * the whole screen. They then mark the framebuffer dirty, even if clipping left nothing to draw.
 */
#pragma once
// The drawing primitives stepped pixel by pixel over the whole shape and clipped
// pixel by pixel: slow, plainly right, the yardstick for the fast ones.
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/framebuffer.h"
#include "chartview/chart_window.h"
#include "screen/graphics.h"

namespace reference {

inline bool inside_chart(long long x, long long y) {
    return x >= CHART_WIN_LEFT && x <= CHART_WIN_RIGHT && y >= CHART_WIN_TOP && y <= CHART_WIN_BOTTOM;
}

// Callers must clip first, as a negative coordinate would index outside the array. Only the low
// four bits of the colour are kept, so 17 is stored as 1.
inline void plot(long long x, long long y, int colour) {
    platform::framebuffer().pixels[size_t(y) * platform::SCREEN_WIDTH + size_t(x)] = uint8_t(colour & 15);
}

// Bresenham's quadrant circle, every step of it: visit(a, b) from (0, r) to (r, 0).
template <typename Visit> void step_circle(long long radius, Visit visit) {
    // d holds (a+1)² + (b-1)² - r², the error of the diagonal neighbour; its sign picks the
    // candidates for the next step. Radius 2 visits (0,2), (1,2), (2,1), (2,0) with d = -2, 1, 5,
    // 6.
    long long a = 0, b = radius, d = 2 * (1 - radius);
    while (b >= 0) {
        visit(a, b);
        bool horizontal, diagonal;
        if (d < 0) {
            horizontal = 2 * (d + b) - 1 <= 0;
            diagonal = !horizontal;
        } else if (d > 0) {
            diagonal = 2 * (d - a) - 1 <= 0;
            horizontal = false;
        } else {
            diagonal = true;
            horizontal = false;
        }
        if (horizontal) {
            ++a;
            d += 2 * a + 1;
        } else if (diagonal) {
            ++a;
            --b;
            d += 2 * (a - b) + 2;
        } else {
            --b;
            d -= 2 * b - 1;
        }
    }
}

inline void draw_circle(int cx, int cy, int radius, int colour) {
    auto point = [&](long long x, long long y) {
        if (inside_chart(x, y)) plot(x, y, colour);
    };
    step_circle(radius, [&](long long a, long long b) {
        point(cx + a, cy - b);
        point(cx + a, cy + b);
        point(cx - a, cy + b);
        point(cx - a, cy - b);
    });
    platform::framebuffer().dirty = true;
}

// The integer Bresenham line, every step of it; plot_step(x, y) decides what is drawn.
template <typename Plot> void step_line(long long x1, long long y1, long long x2, long long y2, Plot plot_step) {
    long long dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
    long long sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    bool steep = dx < dy;
    if (steep) std::swap(dx, dy);
    // A tie (e == 0) also steps the minor axis: (0,0) to (4,2) gives (0,0), (1,1), (2,1), (3,2),
    // (4,2).
    long long e = 2 * dy - dx;
    long long x = x1, y = y1;
    for (long long i = 0; i <= dx; ++i) {
        plot_step(x, y);
        if (e < 0) {
            e += 2 * dy;
        } else {
            e += 2 * (dy - dx);
            if (steep) x += sx;
            else y += sy;
        }
        if (steep) y += sy;
        else x += sx;
    }
}

inline void draw_chart_line(int x1, int y1, int x2, int y2, int colour) {
    step_line(x1, y1, x2, y2, [&](long long x, long long y) {
        if (inside_chart(x, y)) plot(x, y, colour);
    });
    platform::framebuffer().dirty = true;
}

inline void draw_pattern_line(int x1, int y1, int x2, int y2, int colour, int pattern) {
    int p = LINE_PATTERNS[(pattern >= 0 && pattern <= 6) ? pattern : 0];
    int on = 0, off = 0;
    step_line(x1, y1, x2, y2, [&](long long x, long long y) {
        // Draws p + 1 steps, then skips p + 1: p = 2 gives three on, three off. Clipped steps
        // count too, so the pattern's phase doesn't depend on where the line enters the screen.
        if (on <= p) {
            if (x >= 0 && x < platform::SCREEN_WIDTH && y >= 0 && y < platform::SCREEN_HEIGHT) plot(x, y, colour);
            ++on;
        } else if (++off > p) {
            on = 0;
            off = 0;
        }
    });
    platform::framebuffer().dirty = true;
}

} // namespace reference
