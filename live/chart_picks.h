#pragma once
// Where the recording screen's chart goes next, picked as a chart move picks
// it: a pixel of the chart shown becomes the new centre (x_to_lon, y_to_lat of
// that pixel) and the range is multiplied by the move's zoom. So every chart
// drawn while recording is one that a chart move could have drawn.
#include <optional>

#include "chartview/chart_view.h"
#include "screen/marks.h"

namespace live {

struct ChartPick {
    ScreenPoint centre; // on the chart shown
    float zoom = 1;     // 1, or the chart move's steps (chartview::rolled_zoom)
};

struct ChartPlace {
    float lat_center, lon_center, range; // degrees
};

ChartPlace place_of_pick(const chartview::ChartView& chart, const ChartPick& pick);

// The middle pixel of the chart window, where a chart move's cursor starts.
ScreenPoint window_middle(const chartview::ChartView& chart);

// Following the ship: when it stands within an eighth of the window's width or
// height of an edge, or outside, the centre that puts it a third of the way in
// from the opposite edge, with the rest of the window ahead; along an axis
// where it stands clear of both edges the centre stays the middle. Nothing
// while it stands clear of every edge.
std::optional<ScreenPoint> follow_centre(const chartview::ChartView& chart, ScreenPoint ship);

// The middle moved by half the window's width (columns -1 or 1) and height
// (rows -1 up, 1 down).
ScreenPoint half_window_moved(const chartview::ChartView& chart, int columns, int rows);

// A zoom about a pixel: the centre that keeps that pixel's place where it stands.
ScreenPoint zoom_centre(const chartview::ChartView& chart, ScreenPoint about, float zoom);

// The zoom of a number of chart move steps: ROLL DOWN for each positive one,
// ROLL UP for each negative one.
float zoom_of_steps(int steps_in);

bool inside_window(const chartview::ChartView& chart, ScreenPoint p);

} // namespace live
