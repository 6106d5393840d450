/*
 * Converts a position to chart pixels and draws a start mark or a line from the remembered pixel.
 */
#include "track/ship_marker.h"

#include "screen/graphics.h"

void draw_ship_marker(const chartview::ChartView& chart, track::ShipMarker& marker, int started, int colour, float lat,
                      float lon) {
    int x = lon_to_x(chart, lon);
    int y = lat_to_y(chart, lat);
    if (started == 0) {
        draw_circle(x, y, 1, colour);
        draw_circle(x, y, 2, colour);
    } else {
        draw_chart_line(marker.last_x, marker.last_y, x, y, colour);
    }
    // Set in both cases, so the first line starts at the mark's centre.
    marker.last_x = x;
    marker.last_y = y;
}
