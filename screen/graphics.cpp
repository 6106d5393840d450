#include "screen/graphics.h"

#include <cstdlib>

#include "platform/framebuffer.h"
#include "screen/chart_window.h"

const int16_t LINE_PATTERNS[7] = {700, 10, 8, 5, 2, 1, 0};

namespace {

inline bool inside_chart(int x, int y) {
    return x >= CHART_WIN_LEFT && x <= CHART_WIN_RIGHT && y >= CHART_WIN_TOP && y <= CHART_WIN_BOTTOM;
}

inline void plot(int x, int y, int colour) {
    platform::framebuffer().pixels[size_t(y) * platform::SCREEN_WIDTH + size_t(x)] = uint8_t(colour & 15);
}

} // namespace

void put_pixel(int x, int y, int colour) {
    if (x < 0 || x >= platform::SCREEN_WIDTH || y < 0 || y >= platform::SCREEN_HEIGHT) return;
    plot(x, y, colour);
    platform::framebuffer().dirty = true;
}

void draw_circle(int cx, int cy, int radius, int colour) {
    long long a = 0, b = radius, d = 2 * (1 - (long long)radius);
    auto point = [&](long long x, long long y) {
        if (inside_chart(int(x), int(y)) && x == int(x) && y == int(y)) plot(int(x), int(y), colour);
    };
    while (b >= 0) {
        point(cx + a, cy - b);
        point(cx + a, cy + b);
        point(cx - a, cy + b);
        point(cx - a, cy - b);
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
    platform::framebuffer().dirty = true;
}

namespace {

// The integer Bresenham line, pixel by pixel; plot_step(x, y) decides what is drawn.
template <typename Plot> void step_line(long long x1, long long y1, long long x2, long long y2, Plot plot_step) {
    long long dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
    long long sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    bool steep = dx < dy;
    if (steep) std::swap(dx, dy);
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

} // namespace

void draw_chart_line(int x1, int y1, int x2, int y2, int colour) {
    step_line(x1, y1, x2, y2, [&](long long x, long long y) {
        if (x >= CHART_WIN_LEFT && x <= CHART_WIN_RIGHT && y >= CHART_WIN_TOP && y <= CHART_WIN_BOTTOM)
            plot(int(x), int(y), colour);
    });
    platform::framebuffer().dirty = true;
}

void draw_pattern_line(int x1, int y1, int x2, int y2, int colour, int pattern) {
    int p = LINE_PATTERNS[(pattern >= 0 && pattern <= 6) ? pattern : 0];
    int on = 0, off = 0;
    step_line(x1, y1, x2, y2, [&](long long x, long long y) {
        if (on <= p) {
            if (x >= 0 && x < platform::SCREEN_WIDTH && y >= 0 && y < platform::SCREEN_HEIGHT)
                plot(int(x), int(y), colour);
            ++on;
        } else if (++off > p) {
            on = 0;
            off = 0;
        }
    });
    platform::framebuffer().dirty = true;
}
