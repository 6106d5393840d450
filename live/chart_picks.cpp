#include "live/chart_picks.h"

#include <cmath>
#include <cstdlib>

#include "chartview/chart_zoom.h"

namespace live {
namespace {

constexpr int EDGE_FRACTION = 8;  // the ship nearer an edge than this part of the window is followed
constexpr int PLACE_FRACTION = 3; // and put this part of the window in from the opposite edge

struct Axis {
    int low, high; // the window's edges, inclusive
};

// The centre along one axis for a ship at p; the middle when it stands clear.
int follow_axis(Axis a, int p, bool& followed) {
    const int extent = a.high - a.low, middle = (a.low + a.high) / 2;
    const int margin = extent / EDGE_FRACTION, place = extent / PLACE_FRACTION;
    // 64 bits: a ship far off the chart stands at a held pixel of about 2^30.
    if (p > a.high - margin) {
        followed = true;
        return int(int64_t(p) + middle - (a.low + place));
    }
    if (p < a.low + margin) {
        followed = true;
        return int(int64_t(p) - (a.high - place - middle));
    }
    return middle;
}

} // namespace

ChartPlace place_of_pick(const chartview::ChartView& chart, const ChartPick& pick) {
    return {y_to_lat(chart, pick.centre.y), x_to_lon(chart, pick.centre.x),
            chartview::zoomed_range(chart.range, pick.zoom)};
}

ScreenPoint window_middle(const chartview::ChartView& chart) {
    return {(chart.win_left + chart.win_right) / 2, (chart.win_top + chart.win_bottom) / 2};
}

std::optional<ScreenPoint> follow_centre(const chartview::ChartView& chart, ScreenPoint ship) {
    bool followed = false;
    ScreenPoint centre{follow_axis({chart.win_left, chart.win_right}, ship.x, followed),
                       follow_axis({chart.win_top, chart.win_bottom}, ship.y, followed)};
    if (!followed) return std::nullopt;
    return centre;
}

ScreenPoint half_window_moved(const chartview::ChartView& chart, int columns, int rows) {
    ScreenPoint middle = window_middle(chart);
    return {middle.x + columns * ((chart.win_right - chart.win_left) / 2),
            middle.y + rows * ((chart.win_bottom - chart.win_top) / 2)};
}

ScreenPoint zoom_centre(const chartview::ChartView& chart, ScreenPoint about, float zoom) {
    ScreenPoint middle = window_middle(chart);
    long double keep = 1.0L - zoom;
    return {middle.x + int(std::lround(double((about.x - middle.x) * keep))),
            middle.y + int(std::lround(double((about.y - middle.y) * keep)))};
}

float zoom_of_steps(int steps_in) {
    float zoom = 1;
    double factor = steps_in > 0 ? chartview::ROLL_DOWN_FACTOR : chartview::ROLL_UP_FACTOR;
    for (int i = 0; i < std::abs(steps_in); ++i) zoom = chartview::rolled_zoom(zoom, factor);
    return zoom;
}

bool inside_window(const chartview::ChartView& chart, ScreenPoint p) {
    return p.x >= chart.win_left && p.x <= chart.win_right && p.y >= chart.win_top && p.y <= chart.win_bottom;
}

} // namespace live
