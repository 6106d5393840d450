#pragma once
// Marks that overlays put on the chart (a ship pointed along its course, an aid
// to navigation, a position without a course): plain screen geometry in pixels,
// drawn into an overlay plane through the chart primitives, so clipped to the
// chart window as they are. A mark looks the same wherever it stands: its
// corners are rounded as offsets from its pixel.
//
// Directions are degrees clockwise from the top of the screen, as courses are
// from north on the chart.

namespace platform {
class OverlayPlane;
}

struct ScreenPoint {
    int x, y;
};

// Sizes of a mark are pixels from 0 to this (held there): a mark is a symbol,
// not a shape of the chart, which draw_circle and draw_chart_line draw.
constexpr int MARK_SIZE_LIMIT = 1024;

enum class MarkFill {
    outline,
    solid, // the outline and every pixel between its leftmost and rightmost in each row
};

// The pixel `distance` pixels from `from` in the direction; cut short along the
// direction where it would leave the 32-bit range. A direction or distance that
// is not finite gives `from`.
ScreenPoint point_along(ScreenPoint from, double direction, double distance);

// A triangle pointed along the direction: its tip length / 2 ahead of `at`, its
// base length / 2 behind and `width` across. Nothing for a direction that is
// not finite.
void draw_course_triangle(platform::OverlayPlane& plane, ScreenPoint at, double direction, int length, int width,
                          int colour, MarkFill fill);

// A square standing on a corner, its corners half_size straight above, right
// of, below and left of the centre.
void draw_diamond(platform::OverlayPlane& plane, ScreenPoint centre, int half_size, int colour, MarkFill fill);

// draw_circle's outline, filled when solid.
void draw_round_mark(platform::OverlayPlane& plane, ScreenPoint centre, int radius, int colour, MarkFill fill);
