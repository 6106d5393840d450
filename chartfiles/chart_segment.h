#pragma once
// Straight segments between chart file positions, clipped to the chart window.

// A position with its pixel (lon_to_x, lat_to_y).
struct ChartPoint {
    float lat, lon;
    int x, y;
};

ChartPoint chart_point(float lat, float lon);

// Draws the segment where it lies in the chart window. A pixel coordinate near
// the mapping's limit no longer says where its point is, so such a segment is
// first cut, in degrees, to a box well beyond the window.
void draw_chart_segment(const ChartPoint& from, const ChartPoint& to, int colour);
