#pragma once
// Polylines between chart file positions, clipped to the chart window.
#include "chartview/chart_view.h"
#include "chartview/pixel_mapping.h"

// A position with its pixel (lon_to_x, lat_to_y).
struct ChartPoint {
    float lat, lon;
    int x, y;
};

ChartPoint chart_point(const chartview::ChartView& view, float lat, float lon);

// Draws the segment where it lies in the chart window. A pixel coordinate near
// the mapping's limit no longer says where its point is, so such a segment is
// first cut, in degrees, to a box well beyond the window.
void draw_chart_segment(const chartview::ChartView& view, const ChartPoint& from, const ChartPoint& to, int colour);

// A pen over the chart for one drawing (the view must outlive it, unchanged).
// Positions are mapped to pixels only for segments that may reach the window:
// most of a large chart file lies beyond it. A segment within the pixel that the
// last one ended on is not drawn: that pixel is (most points of a chart at its
// region's scale lie less than a pixel apart).
class ChartPen {
public:
    ChartPen(const chartview::ChartView& view, int colour);
    void lift() { down_ = false; }
    // Draws from the last position, when the pen is down, and puts the pen down here.
    void draw_to(float lat, float lon);

private:
    const chartview::ChartView& view_;
    chartview::PixelMapping map_; // chart_point's pixels, quicker
    int colour_;
    bool down_ = false;
    bool mapped_ = false;   // last_ has its pixel
    bool drawn_to_ = false; // the last segment was drawn, to last_'s pixel
    ChartPoint last_{};
    // Beyond these (a little outside the window) a segment with both ends on the same side draws nothing.
    // Floats that part the positions exactly as the long double bounds do.
    float north_, south_, west_, east_;
};
