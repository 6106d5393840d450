/*
 * Projects positions to chart pixels and draws clipped shapes in one colour. Ship, triangle and
 * diamond work out their corners and hand them to polygon, which fills row by row if asked and
 * then draws the edges with line. Pixels reach the plane through dot, which checks the window;
 * line also clips its ends beforehand, so far-off points cost no long walk.
 */
#include "live/overlay_pen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chartview/chart_window.h"
#include "navmath/angles.h"
#include "navmath/course.h"

namespace ais {
namespace {

// Offsets along and across a course (degrees true), screen y pointing down.
ScreenPoint offset(ScreenPoint at, float course, double along, double across) {
    double c = course * DEG_TO_RAD;
    double sin_c = std::sin(c), cos_c = std::cos(c);
    return {at.x + int(std::lround(along * sin_c + across * cos_c)),
            at.y + int(std::lround(-along * cos_c + across * sin_c))};
}

// The part of a line inside the chart window (Liang-Barsky); false when none is.
bool clip_to_window(double& x0, double& y0, double& x1, double& y1) {
    double t0 = 0, t1 = 1, dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - CHART_WIN_LEFT, CHART_WIN_RIGHT - x0, y0 - CHART_WIN_TOP, CHART_WIN_BOTTOM - y0};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: the line is wholly on one side, so there is no crossing to
        // compute and no division by zero.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // The end is moved first because both ends are computed from the original x0 and y0.
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 += t0 * dx;
    y0 += t0 * dy;
    return true;
}

} // namespace

ScreenPoint chart_point(const chartview::ChartView& chart, float lat, float lon) {
    return {lon_to_x(chart, lon), lat_to_y(chart, lat)};
}

ScreenPoint chart_point_ahead(const chartview::ChartView& chart, float lat, float lon, float course,
                              float distance_nm) {
    // Flat reckoning with 60 miles to a degree of latitude and fewer to one of longitude: 6 miles
    // due east at latitude 60 is 6 / (60 * 0.5) = 0.2 degrees.
    double c = course * DEG_TO_RAD;
    double dlat = distance_nm * std::cos(c) / 60;
    double dlon = distance_nm * std::sin(c) / (60 * cos_latitude(lat));
    return chart_point(chart, float(lat + dlat), float(lon + dlon));
}

// The edges count as inside; a positive margin also admits points that far beyond them.
bool inside_chart_window(ScreenPoint p, int margin) {
    return p.x >= CHART_WIN_LEFT - margin && p.x <= CHART_WIN_RIGHT + margin && p.y >= CHART_WIN_TOP - margin &&
           p.y <= CHART_WIN_BOTTOM + margin;
}

void OverlayPen::dot(int x, int y) const {
    if (x >= CHART_WIN_LEFT && x <= CHART_WIN_RIGHT && y >= CHART_WIN_TOP && y <= CHART_WIN_BOTTOM)
        plane.put_pixel(x, y, colour);
}

void OverlayPen::line(ScreenPoint a, ScreenPoint b) const {
    double x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
    if (!clip_to_window(x0, y0, x1, y1)) return;
    int x = int(std::lround(x0)), y = int(std::lround(y0));
    int xe = int(std::lround(x1)), ye = int(std::lround(y1));
    // Bresenham's walk, with dy held negative so that one error term serves both axes. From (0,0)
    // to (4,2) it sets (0,0), (1,1), (2,1), (3,2) and (4,2).
    int dx = std::abs(xe - x), dy = -std::abs(ye - y);
    int sx = x < xe ? 1 : -1, sy = y < ye ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        dot(x, y);
        if (x == xe && y == ye) return;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void OverlayPen::circle(ScreenPoint c, int radius, bool filled) const {
    for (int dy = -radius; dy <= radius; ++dy) {
        int half = int(std::lround(std::sqrt(double(radius * radius - dy * dy))));
        if (filled) {
            for (int dx = -half; dx <= half; ++dx) dot(c.x + dx, c.y + dy);
        } else {
            // At radius 5 the top row gives its centre dot and the next row dots 3 to either side;
            // the pass over columns below fills in between.
            dot(c.x - half, c.y + dy);
            dot(c.x + half, c.y + dy);
        }
    }
    if (filled) return;
    // The rows alone leave gaps where the circle runs flat.
    for (int dx = -radius; dx <= radius; ++dx) {
        int half = int(std::lround(std::sqrt(double(radius * radius - dx * dx))));
        dot(c.x + dx, c.y - half);
        dot(c.x + dx, c.y + half);
    }
}

void OverlayPen::polygon(std::initializer_list<ScreenPoint> corners, bool filled) const {
    const ScreenPoint* p = corners.begin();
    size_t n = corners.size();
    if (filled) {
        int top = p[0].y, bottom = p[0].y;
        for (size_t i = 1; i < n; ++i) {
            top = std::min(top, p[i].y);
            bottom = std::max(bottom, p[i].y);
        }
        for (int y = std::max(top, CHART_WIN_TOP); y <= std::min(bottom, CHART_WIN_BOTTOM); ++y) {
            // One span is filled per row, from the leftmost to the rightmost crossing, which suits
            // convex shapes; a notch in the outline would be filled over.
            double left = 1e9, right = -1e9;
            for (size_t i = 0; i < n; ++i) {
                ScreenPoint a = p[i], b = p[(i + 1) % n];
                if ((y < a.y && y < b.y) || (y > a.y && y > b.y)) continue;
                // A level edge would divide by zero below, so both its ends widen the span
                // directly.
                if (a.y == b.y) {
                    left = std::min({left, double(a.x), double(b.x)});
                    right = std::max({right, double(a.x), double(b.x)});
                    continue;
                }
                double x = a.x + double(y - a.y) * (b.x - a.x) / (b.y - a.y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
            for (int x = int(std::ceil(left)); x <= int(std::floor(right)); ++x) dot(x, y);
        }
    }
    for (size_t i = 0; i < n; ++i) line(p[i], p[(i + 1) % n]);
}

void OverlayPen::ship(ScreenPoint at, float course, int length, int beam, bool filled) const {
    // A length of 18 puts the bow 12 ahead and the stern 6 behind, with the hull at full beam from
    // 3 ahead of the point back to the stern.
    double bow = length * 2.0 / 3, stern = length - bow;
    polygon({offset(at, course, bow, 0), offset(at, course, bow / 4, beam / 2.0), offset(at, course, -stern, beam / 2.0),
             offset(at, course, -stern, -beam / 2.0), offset(at, course, bow / 4, -beam / 2.0)},
            filled);
}

void OverlayPen::triangle(ScreenPoint at, float course, int size) const {
    double ahead = size * 2.0 / 3, behind = size - ahead, half_base = size * 0.35;
    polygon({offset(at, course, ahead, 0), offset(at, course, -behind, half_base), offset(at, course, -behind, -half_base)},
            false);
}

void OverlayPen::diamond(ScreenPoint at, int half) const {
    polygon({{at.x, at.y - half}, {at.x + half, at.y}, {at.x, at.y + half}, {at.x - half, at.y}}, false);
}

} // namespace ais
