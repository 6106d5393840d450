#pragma once
// The labels of the chart's grid lines: the latitudes at the left edge of the label
// space, each on its line, and the longitudes along its top edge, each centred on its
// line; a latitude without room there goes just below or above its line. A
// label without room is left out: beside its line a longitude would be taken for
// its neighbour's. Where neighbours would come near, only every 2nd, 3rd, 5th ...
// line (at round values) is labelled.
#include <string>

#include "chartview/chart_view.h"

namespace platform {
class OverlayPlane;
}
class LabelSpace;

// A grid line's value in degrees as its label writes it, with the screens'
// degree sign (0xDF): "35ﾟ20'N", "139ﾟ40'E", in tenths of a minute ("35ﾟ20.5'N")
// on a grid of tenths. Longitudes run east from 0 to 360; those past 180 are west.
std::string grid_latitude_label(long double degrees, float step);
std::string grid_longitude_label(long double degrees, float step);

// The longitudes first, then the latitudes below the longitudes' band, each only
// where the label space has room.
void draw_grid_labels(platform::OverlayPlane& plane, LabelSpace& space, const chartview::ChartView& view);
