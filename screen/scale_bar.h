#pragma once
// The chart's scale bar: the longest round length in nautical miles (1, 2 or 5
// times a power of ten: 0.1, 0.2, 0.5, 1, 2, 5, 10 ... M) that the chart's scale
// makes no longer than a third of the window's width.
#include <string>

#include "chartview/chart_view.h"

namespace platform {
class OverlayPlane;
}
class LabelSpace;

struct ScaleLength {
    std::string miles; // as written: "0.5", "20"; empty when no length fits
    int pixels = 0;    // the length on the chart, to the nearest pixel
};

// None for a degenerate chart (a scale that is zero or not a number).
ScaleLength scale_bar_length(const chartview::ChartView& view);

// The bar with its end ticks and its length ("20 M") above it, on a black box
// in the bottom-left corner of the label
// space, which it takes.
void draw_scale_bar(platform::OverlayPlane& plane, LabelSpace& space, const chartview::ChartView& view);
