/*
 * Sets up the chart's projection and converts between degrees and pixels. The first half turns a
 * packed centre and a range in minutes into degrees, the second derives edges and scales from
 * them, and the four mappings read those, so both halves must have run first. Columns count east
 * from the west edge, rows south from the north edge.
 */
#include "chartview/chart_view.h"

#include <cmath>

#include "navmath/angles.h"
#include "chartview/chart_window.h"

namespace chartview {

namespace {

// The limits are tested on the double, because converting NaN or a value too large for an int is
// undefined. A held value leaves out the window edge.
int saturated_pixel(long double offset_pixels, int edge) {
    double whole = std::floor(double(offset_pixels));
    if (!(whole > -PIXEL_LIMIT)) return -PIXEL_LIMIT; // also NaN
    if (whole > PIXEL_LIMIT) return PIXEL_LIMIT;
    return edge + int(whole);
}

} // namespace

// Converts centre and range in place, so each call needs fresh packed values: a range of 60
// becomes 1, and a second call would make it 1/60.
void setup_chart_view_first_half(ChartView& v) {
    v.win_left = CHART_WIN_LEFT;
    v.win_right = CHART_WIN_RIGHT;
    v.win_top = CHART_WIN_TOP;
    v.win_bottom = CHART_WIN_BOTTOM;
    v.aspect = float((long double)(v.win_right - v.win_left) / (long double)(v.win_bottom - v.win_top));
    v.lon_center = dmm_to_degrees(v.lon_center);
    v.lat_center = dmm_to_degrees(v.lat_center);
    v.range = float((long double)v.range / 60.0L);
}

void setup_chart_view_second_half(ChartView& v) {
    v.pick_tolerance = float((long double)v.range / 20.0L);
    v.lat_south = float((long double)v.lat_center - v.range);
    v.lat_north = float((long double)v.range + v.lat_center);
    double cos_lat = std::cos(double((long double)v.lat_center * DEG_TO_RAD));
    // At latitude 60 the cosine is 0.5, so a range of 1 with an aspect of 1.09 reaches 2.18
    // degrees to each side.
    v.lon_west = float((long double)v.lon_center - ((long double)v.range * v.aspect) / cos_lat);
    v.lon_east = float(((long double)v.range * v.aspect) / cos_lat + v.lon_center);
    v.lon_per_pixel = float(((long double)v.lon_east - v.lon_west) / (long double)(v.win_right - v.win_left));
    v.lat_per_pixel = float(((long double)v.lat_north - v.lat_south) / (long double)(v.win_bottom - v.win_top));
}

int lon_to_x(const ChartView& v, float lon) {
    return saturated_pixel(((long double)lon - v.lon_west) / v.lon_per_pixel, v.win_left);
}

int lat_to_y(const ChartView& v, float lat) {
    return saturated_pixel(((long double)v.lat_north - lat) / v.lat_per_pixel, v.win_top);
}

float x_to_lon(const ChartView& v, int x) {
    return float((long double)v.lon_west + (long double)(x - v.win_left) * v.lon_per_pixel);
}

float y_to_lat(const ChartView& v, int y) {
    return float((long double)v.lat_north + (long double)(-(y - v.win_top)) * v.lat_per_pixel);
}

} // namespace chartview
