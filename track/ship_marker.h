#pragma once
// The track on the chart: a start mark at a track's first position, then a line
// from each plotted position to the next. Recording and recall share the one
// last point; each keeps its own "started" flag.
#include "chartview/chart_view.h"

namespace track {

struct ShipMarker {
    int last_x = 0; // pixel of the last plotted position
    int last_y = 0;
};

} // namespace track

// started 0: two rings of radius 1 and 2; 1: a line from the last point. The
// point is remembered even when it lies outside the chart window.
void draw_ship_marker(const chartview::ChartView& chart, track::ShipMarker& marker, int started, int colour, float lat,
                      float lon);
