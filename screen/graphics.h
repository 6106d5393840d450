#pragma once
// Pixels, circles and lines on the 640 x 480 16-colour screen. Drawing replaces
// pixels; a shape is removed only by drawing it again in colour 0.
#include <cstdint>

namespace platform {
class OverlayPlane;
}

// Dash patterns: entry P draws P + 1 pixels, then skips P + 1. Entry 0 is solid
// for every line on this screen.
extern const int16_t LINE_PATTERNS[7];

// Nothing happens outside 0 <= x < 640, 0 <= y < 480.
void put_pixel(int x, int y, int colour);
// Bresenham's circle; only points inside the chart window are drawn.
void draw_circle(int cx, int cy, int radius, int colour);
// Solid Bresenham line, both ends included; only pixels inside the chart window.
void draw_chart_line(int x1, int y1, int x2, int y2, int colour);
// Dashed line clipped only to the screen; a pattern outside 0-6 is solid.
void draw_pattern_line(int x1, int y1, int x2, int y2, int colour, int pattern);

// The same shapes, pixel for pixel and clipped alike, drawn into an overlay plane
// instead of the screen. Colour 0 paints black there; a plane is erased with its
// clear().
void put_pixel(platform::OverlayPlane& plane, int x, int y, int colour);
void draw_circle(platform::OverlayPlane& plane, int cx, int cy, int radius, int colour);
void draw_chart_line(platform::OverlayPlane& plane, int x1, int y1, int x2, int y2, int colour);
void draw_pattern_line(platform::OverlayPlane& plane, int x1, int y1, int x2, int y2, int colour, int pattern);
