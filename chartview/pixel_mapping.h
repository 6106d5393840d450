#pragma once
// The chart's mapping of positions to pixels for drawings that map many of them
// (a week of track): the very pixels lon_to_x and lat_to_y give, found with a
// double multiplication instead of their long double division. Within 2^21
// pixels of the window's corner the product is within 2^-30 pixels of the
// exact quotient, and so is the long double quotient rounded to double that
// those functions take the floor of; where the product lies further than 2^-24
// from a whole pixel both floors are therefore the same. Nearer a pixel's edge,
// and further away, lon_to_x and lat_to_y answer themselves.
#include "chartview/chart_view.h"

namespace chartview {

class PixelMapping {
public:
    explicit PixelMapping(const ChartView& view)
        : view_(view), west_(view.lon_west), north_(view.lat_north), x_per_degree_(1.0 / double(view.lon_per_pixel)),
          y_per_degree_(1.0 / double(view.lat_per_pixel)) {}

    int x(float lon) const {
        int pixel;
        return whole_pixel((double(lon) - west_) * x_per_degree_, pixel) ? view_.win_left + pixel : lon_to_x(view_, lon);
    }
    int y(float lat) const {
        int pixel;
        return whole_pixel((north_ - double(lat)) * y_per_degree_, pixel) ? view_.win_top + pixel : lat_to_y(view_, lat);
    }

private:
    static constexpr double NEAR_AN_EDGE = 0x1p-24;
    static constexpr double FAR = 0x1p21; // pixels from the window's corner

    // The floor of the quotient, when it is sure.
    static bool whole_pixel(double pixels, int& whole) {
        if (!(pixels > -FAR && pixels < FAR)) return false; // also NaN
        const int truncated = int(pixels);
        whole = truncated - (pixels < truncated);
        const double fraction = pixels - whole;
        return fraction > NEAR_AN_EDGE && fraction < 1 - NEAR_AN_EDGE;
    }

    const ChartView& view_;
    double west_, north_;
    double x_per_degree_, y_per_degree_;
};

} // namespace chartview
