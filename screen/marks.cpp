#include "screen/marks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "screen/bresenham.h"
#include "chartview/chart_window.h"
#include "screen/graphics.h"

namespace {

struct Unit {
    double sin, cos;
};

// Exact at the four cardinal points, so that marks pointed there are mirror images.
Unit unit_of(double direction) {
    double d = std::fmod(direction, 360.0);
    if (d < 0) d += 360.0;
    if (d == 0 || d == 360) return {0, 1};
    if (d == 90) return {1, 0};
    if (d == 180) return {0, -1};
    if (d == 270) return {-1, 0};
    const double radians = d * (M_PI / 180.0);
    return {std::sin(radians), std::cos(radians)};
}

struct Offset {
    int64_t x, y;
};

// `ahead` pixels along the direction and `right` across it to the right, rounded.
Offset offset_of(Unit u, double ahead, double right) {
    return {std::llround(u.sin * ahead + u.cos * right), std::llround(-u.cos * ahead + u.sin * right)};
}

int held(int size) { return std::clamp(size, 0, MARK_SIZE_LIMIT); }

// A mark's pixels lie within this of its own pixel.
constexpr int MARK_REACH = 2 * MARK_SIZE_LIMIT;

// Whether a mark at `at` may reach the window; when it may, its corners are well inside the int range.
bool may_reach_window(ScreenPoint at) {
    return at.x >= CHART_WIN_LEFT - MARK_REACH && at.x <= CHART_WIN_RIGHT + MARK_REACH &&
           at.y >= CHART_WIN_TOP - MARK_REACH && at.y <= CHART_WIN_BOTTOM + MARK_REACH;
}

// Draws each row of the window from top to bottom between the outline's leftmost
// and rightmost pixel in it, which extent(y, left, right) gives (false: none).
template <typename Extent> void fill_rows(platform::OverlayPlane& plane, int top, int bottom, int colour, Extent extent) {
    for (int y = std::max(top, CHART_WIN_TOP); y <= std::min(bottom, CHART_WIN_BOTTOM); ++y) {
        int64_t left, right;
        if (extent(y, left, right)) draw_chart_line(plane, int(left), y, int(right), y, colour);
    }
}

// The closed polygon through at + corners, with straight Bresenham sides.
template <size_t N>
void draw_polygon(platform::OverlayPlane& plane, ScreenPoint at, const Offset (&corners)[N], int colour,
                  MarkFill fill) {
    if (!may_reach_window(at)) return;
    ScreenPoint p[N];
    for (size_t i = 0; i < N; ++i) p[i] = {int(at.x + corners[i].x), int(at.y + corners[i].y)};
    if (fill == MarkFill::outline) {
        for (size_t i = 0; i < N; ++i) {
            const ScreenPoint &a = p[i], &b = p[(i + 1) % N];
            draw_chart_line(plane, a.x, a.y, b.x, b.y, colour);
        }
        return;
    }
    int top = p[0].y, bottom = p[0].y;
    for (const ScreenPoint& corner : p) {
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    fill_rows(plane, top, bottom, colour, [&](int y, int64_t& left, int64_t& right) {
        bool any = false;
        for (size_t i = 0; i < N; ++i) {
            const ScreenPoint &a = p[i], &b = p[(i + 1) % N];
            int64_t l, r;
            if (!bresenham::line_extent_in_row(a.x, a.y, b.x, b.y, y, l, r)) continue;
            left = any ? std::min(left, l) : l;
            right = any ? std::max(right, r) : r;
            any = true;
        }
        return any;
    });
}

// How far a coordinate may move that way and stay a pixel inside the int range.
double room(int origin, double movement) {
    return std::max(0.0, movement > 0 ? double(INT_MAX) - 1 - origin : double(origin) - (double(INT_MIN) + 1));
}

} // namespace

ScreenPoint point_along(ScreenPoint from, double direction, double distance) {
    if (!std::isfinite(direction) || !std::isfinite(distance)) return from;
    const Unit u = unit_of(direction);
    double share = 1; // of the distance, so that the direction is kept
    const double movement_x = u.sin * distance, movement_y = -u.cos * distance;
    if (std::fabs(movement_x) > room(from.x, movement_x)) share = room(from.x, movement_x) / std::fabs(movement_x);
    if (std::fabs(movement_y) > room(from.y, movement_y))
        share = std::min(share, room(from.y, movement_y) / std::fabs(movement_y));
    const Offset o = offset_of(u, distance * share, 0);
    return {int(from.x + o.x), int(from.y + o.y)};
}

void draw_course_triangle(platform::OverlayPlane& plane, ScreenPoint at, double direction, int length, int width,
                          int colour, MarkFill fill) {
    if (!std::isfinite(direction)) return;
    const Unit u = unit_of(direction);
    const double half_length = held(length) / 2.0, half_width = held(width) / 2.0;
    const Offset corners[] = {
        offset_of(u, half_length, 0),
        offset_of(u, -half_length, half_width),
        offset_of(u, -half_length, -half_width),
    };
    draw_polygon(plane, at, corners, colour, fill);
}

void draw_diamond(platform::OverlayPlane& plane, ScreenPoint centre, int half_size, int colour, MarkFill fill) {
    const int64_t r = held(half_size);
    const Offset corners[] = {{0, -r}, {r, 0}, {0, r}, {-r, 0}};
    draw_polygon(plane, centre, corners, colour, fill);
}

void draw_round_mark(platform::OverlayPlane& plane, ScreenPoint centre, int radius, int colour, MarkFill fill) {
    radius = held(radius);
    if (!may_reach_window(centre)) return;
    if (fill == MarkFill::outline) {
        draw_circle(plane, centre.x, centre.y, radius, colour);
        return;
    }
    const bresenham::QuadrantCircle circle(radius);
    fill_rows(plane, centre.y - radius, centre.y + radius, colour, [&](int y, int64_t& left, int64_t& right) {
        const int64_t a = circle.widest_in_row(std::abs(y - centre.y));
        left = centre.x - a;
        right = centre.x + a;
        return true;
    });
}
