#pragma once
// The graticule of a chart: the rows of its round latitudes and the columns of
// its round longitudes, where the grid draws them, each with its value, so that
// the lines and their labels cannot disagree.
#include <cstdint>
#include <vector>

#include "chartview/chart_view.h"

namespace chartview {

// Grid spacing in degrees for a chart range (half its north-south extent).
float grid_step(float range);

struct GridLine {
    int64_t pixel;       // the row of a latitude line, the column of a longitude line
    long double degrees; // its latitude or longitude: a whole number of steps
};

struct ChartGrid {
    float step = 0; // degrees; 0 for a degenerate chart
    std::vector<GridLine> latitudes;  // south to north
    std::vector<GridLine> longitudes; // west to east
};

// The lines from the one next to the south (west) edge to the last inside the
// top (right) edge; none for a degenerate chart (a scale that is zero or not a number).
ChartGrid chart_grid(const ChartView& view);

} // namespace chartview
