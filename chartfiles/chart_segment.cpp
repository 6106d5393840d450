#include "chartfiles/chart_segment.h"

#include <cmath>
#include <cstdlib>

#include "chartview/chart_view.h"
#include "screen/graphics.h"

namespace {

// Pixels from here on may have been held at PIXEL_LIMIT.
constexpr int FAR_PIXEL = PIXEL_LIMIT / 2;
// How far beyond the window a far segment is cut, in pixels: far enough that the
// cut end's rounding to float cannot move the segment visibly inside the window.
constexpr long double CUT_MARGIN = 1 << 27;

// For a float f: f > x exactly when f > float_below(x), and f < x exactly when f < float_above(x).
float float_below(long double x) {
    float f = float(x);
    if ((long double)f > x) f = std::nextafter(f, -INFINITY);
    return f;
}
float float_above(long double x) {
    float f = float(x);
    if ((long double)f < x) f = std::nextafter(f, INFINITY);
    return f;
}

bool is_far(const ChartPoint& p) { return std::abs(p.x) >= FAR_PIXEL || std::abs(p.y) >= FAR_PIXEL; }

// Liang-Barsky: narrows [t0, t1] to where p + t * d stays within [lo, hi].
bool narrow(long double p, long double d, long double lo, long double hi, long double& t0, long double& t1) {
    const long double ps[2] = {-d, d}, qs[2] = {p - lo, hi - p};
    for (int i = 0; i < 2; ++i) {
        if (ps[i] == 0) {
            if (qs[i] < 0) return false;
            continue;
        }
        long double t = qs[i] / ps[i];
        if (ps[i] < 0) t0 = std::fmax(t0, t);
        else t1 = std::fmin(t1, t);
    }
    return t0 <= t1;
}

} // namespace

ChartPoint chart_point(const chartview::ChartView& view, float lat, float lon) {
    return {lat, lon, lon_to_x(view, lon), lat_to_y(view, lat)};
}

void draw_chart_segment(const chartview::ChartView& v, const ChartPoint& from, const ChartPoint& to, int colour) {
    if (!is_far(from) && !is_far(to)) {
        draw_chart_line(from.x, from.y, to.x, to.y, colour);
        return;
    }
    if (!std::isfinite(from.lat) || !std::isfinite(from.lon) || !std::isfinite(to.lat) || !std::isfinite(to.lon)) return;
    const long double lon_margin = CUT_MARGIN * v.lon_per_pixel, lat_margin = CUT_MARGIN * v.lat_per_pixel;
    const long double lon0 = from.lon, lat0 = from.lat, dlon = (long double)to.lon - lon0, dlat = (long double)to.lat - lat0;
    long double t0 = 0, t1 = 1;
    if (!narrow(lon0, dlon, v.lon_west - lon_margin, v.lon_east + lon_margin, t0, t1) ||
        !narrow(lat0, dlat, v.lat_south - lat_margin, v.lat_north + lat_margin, t0, t1))
        return;
    ChartPoint a = t0 > 0 ? chart_point(v, float(lat0 + t0 * dlat), float(lon0 + t0 * dlon)) : from;
    ChartPoint b = t1 < 1 ? chart_point(v, float(lat0 + t1 * dlat), float(lon0 + t1 * dlon)) : to;
    draw_chart_line(a.x, a.y, b.x, b.y, colour);
}

ChartPen::ChartPen(const chartview::ChartView& v, int colour) : view_(v), map_(v), colour_(colour) {
    // Two pixels beyond the edge a position maps at least one pixel outside the window.
    north_ = float_below(v.lat_north + 2.0L * v.lat_per_pixel);
    south_ = float_above(v.lat_south - 2.0L * v.lat_per_pixel);
    west_ = float_above(v.lon_west - 2.0L * v.lon_per_pixel);
    east_ = float_below(v.lon_east + 2.0L * v.lon_per_pixel);
}

void ChartPen::draw_to(float lat, float lon) {
    const bool apart = down_ && ((lat > north_ && last_.lat > north_) || (lat < south_ && last_.lat < south_) ||
                                 (lon < west_ && last_.lon < west_) || (lon > east_ && last_.lon > east_));
    if (down_ && !apart) {
        if (!mapped_) last_ = {last_.lat, last_.lon, map_.x(last_.lon), map_.y(last_.lat)};
        ChartPoint here = {lat, lon, map_.x(lon), map_.y(lat)};
        // A line's pixels include its end's. A far pixel is held at the limit and
        // no longer says where its point is.
        if (!drawn_to_ || here.x != last_.x || here.y != last_.y || is_far(here))
            draw_chart_segment(view_, last_, here, colour_);
        last_ = here;
        mapped_ = true;
        drawn_to_ = true;
    } else {
        last_.lat = lat;
        last_.lon = lon;
        mapped_ = false;
        drawn_to_ = false;
    }
    down_ = true;
}
