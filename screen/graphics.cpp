/*
 * Draws pixels, circles and lines through one set of templates that serve both the screen and the
 * overlay planes. A public function makes a sink for its target, the template steps the shape with
 * the bresenham helpers inside a clipping box, and the sink stores each pixel. The sinks do no
 * bounds checks, so clipping has to come first: by box for shapes, by on_screen for single pixels.
 */
#include "screen/graphics.h"

#include "platform/framebuffer.h"
#include "platform/overlay.h"
#include "screen/bresenham.h"
#include "chartview/chart_window.h"

const int16_t LINE_PATTERNS[7] = {700, 10, 8, 5, 2, 1, 0};

namespace {

using bresenham::PixelBox;

// Bounds are inclusive, which is why the screen box below ends at width - 1 and height - 1.
constexpr PixelBox CHART_BOX{CHART_WIN_LEFT, CHART_WIN_RIGHT, CHART_WIN_TOP, CHART_WIN_BOTTOM};
constexpr PixelBox SCREEN_BOX{0, platform::SCREEN_WIDTH - 1, 0, platform::SCREEN_HEIGHT - 1};

bool on_screen(int x, int y) {
    return x >= SCREEN_BOX.left && x <= SCREEN_BOX.right && y >= SCREEN_BOX.top && y <= SCREEN_BOX.bottom;
}

// Where the shapes' pixels go; callers have clipped (x, y) to the screen. The
// shapes are stepped once, as templates over the sink, so the framebuffer's
// store stays a plain byte write.
class FramebufferSink {
public:
    void operator()(int64_t x, int64_t y, int colour) const {
        // Only the low four bits of the colour count, so 17 is stored as 1.
        pixels_[y * platform::SCREEN_WIDTH + x] = uint8_t(colour & 15);
    }
    // The shape is drawn: the screen is to be presented.
    ~FramebufferSink() { platform::framebuffer().dirty = true; }

private:
    uint8_t* pixels_ = platform::framebuffer().pixels.data();
};

class OverlaySink {
public:
    explicit OverlaySink(platform::OverlayPlane& plane) : plane_(plane) {}
    void operator()(int64_t x, int64_t y, int colour) const { plane_.put_pixel(int(x), int(y), uint8_t(colour & 15)); }

private:
    platform::OverlayPlane& plane_;
};

template <typename Sink> void circle_into(const Sink& plot, int cx, int cy, int radius, int colour) {
    // Radius 0 goes on and draws the centre alone.
    if (radius < 0) return;
    const bresenham::QuadrantCircle circle(radius);
    const PixelBox& w = CHART_BOX;
    // The four mirror images (cx + sa * a, cy + sb * b) of the quadrant.
    for (int sa : {1, -1}) {
        for (int sb : {1, -1}) {
            // Turns the window's edges into ranges of a and b. On the mirrored side x = cx - a, so
            // the edges swap: with cx 100 and a window from 10 to 400, a runs from -300 to 90, and
            // visit raises the negative bound to 0. Points on the axes are plotted by two mirror
            // images, which is harmless because the colour is the same.
            int64_t a_lo = sa > 0 ? w.left - cx : cx - w.right, a_hi = sa > 0 ? w.right - cx : cx - w.left;
            int64_t b_lo = sb > 0 ? w.top - cy : cy - w.bottom, b_hi = sb > 0 ? w.bottom - cy : cy - w.top;
            circle.visit(a_lo, a_hi, b_lo, b_hi, [&](int64_t a, int64_t b) { plot(cx + sa * a, cy + sb * b, colour); });
        }
    }
}

template <typename Sink> void chart_line_into(const Sink& plot, int x1, int y1, int x2, int y2, int colour) {
    bresenham::step_line_in_box(x1, y1, x2, y2, CHART_BOX, [&](int64_t x, int64_t y, int64_t) { plot(x, y, colour); });
}

template <typename Sink>
void pattern_line_into(const Sink& plot, int x1, int y1, int x2, int y2, int colour, int pattern) {
    // Entry P draws P + 1 steps and skips P + 1, counted from the line's first pixel.
    const int64_t dash = LINE_PATTERNS[(pattern >= 0 && pattern <= 6) ? pattern : 0] + 1;
    // -1 marks that no pixel has been visited yet. The first one takes its phase from its step
    // along the whole line, so clipping does not shift the dashes; later steps are consecutive and
    // just count up and wrap. Pattern 5 has dash 2: a line entering the screen at step 7 starts at
    // phase 3, a gap, and the next pixel wraps to 0 and is drawn.
    int64_t phase = -1;
    bresenham::step_line_in_box(x1, y1, x2, y2, SCREEN_BOX, [&](int64_t x, int64_t y, int64_t step) {
        phase = phase < 0 ? step % (2 * dash) : (phase + 1 == 2 * dash ? 0 : phase + 1);
        if (phase < dash) plot(x, y, colour);
    });
}

} // namespace

void put_pixel(int x, int y, int colour) {
    // The temporary sink marks the screen dirty when it is destroyed at the end of the statement;
    // a pixel off the screen creates none and leaves the flag alone.
    if (on_screen(x, y)) FramebufferSink{}(x, y, colour);
}

void draw_circle(int cx, int cy, int radius, int colour) { circle_into(FramebufferSink(), cx, cy, radius, colour); }

void draw_chart_line(int x1, int y1, int x2, int y2, int colour) {
    chart_line_into(FramebufferSink(), x1, y1, x2, y2, colour);
}

void draw_pattern_line(int x1, int y1, int x2, int y2, int colour, int pattern) {
    pattern_line_into(FramebufferSink(), x1, y1, x2, y2, colour, pattern);
}

void put_pixel(platform::OverlayPlane& plane, int x, int y, int colour) {
    if (on_screen(x, y)) OverlaySink{plane}(x, y, colour);
}

void draw_circle(platform::OverlayPlane& plane, int cx, int cy, int radius, int colour) {
    circle_into(OverlaySink(plane), cx, cy, radius, colour);
}

void draw_chart_line(platform::OverlayPlane& plane, int x1, int y1, int x2, int y2, int colour) {
    chart_line_into(OverlaySink(plane), x1, y1, x2, y2, colour);
}

void draw_pattern_line(platform::OverlayPlane& plane, int x1, int y1, int x2, int y2, int colour, int pattern) {
    pattern_line_into(OverlaySink(plane), x1, y1, x2, y2, colour, pattern);
}
