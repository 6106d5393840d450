#pragma once
// Polylines between chart file positions, clipped to the chart window.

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

// A position as the pen needs it: its pixel, and the sides of the window, a
// little beyond it, that it lies beyond (a segment whose ends share one draws
// nothing). Placing is done for every position, so it may be done ahead, off
// the drawing thread, while the view does not change.
struct PenPoint {
    ChartPoint at;
    unsigned beyond; // BEYOND_* bits
};
constexpr unsigned BEYOND_NORTH = 1, BEYOND_SOUTH = 2, BEYOND_WEST = 4, BEYOND_EAST = 8;

class ChartPlacer {
public:
    ChartPlacer(); // for the current view
    PenPoint place(float lat, float lon) const;

private:
    // Two pixels beyond the edges, where a position maps at least one pixel outside the window.
    long double north_, south_, west_, east_;
};

// A pen over the chart for one drawing (the view must not change meanwhile).
class ChartPen {
public:
    explicit ChartPen(int colour) : colour_(colour) {}
    void lift() { down_ = false; }
    // Draws from the last position, when the pen is down, and puts the pen down here.
    void draw_to(const PenPoint& here);

private:
    int colour_;
    bool down_ = false;
    PenPoint last_{};
};
