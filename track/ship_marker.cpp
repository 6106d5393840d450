#include "track/ship_marker.h"

#include "chartview/chart_view.h"
#include "screen/graphics.h"

ShipMarker ship_marker;

void draw_ship_marker(int started, int colour, float lat, float lon) {
    int x = lon_to_x(lon);
    int y = lat_to_y(lat);
    if (started == 0) {
        draw_circle(x, y, 1, colour);
        draw_circle(x, y, 2, colour);
    } else {
        draw_chart_line(ship_marker.last_x, ship_marker.last_y, x, y, colour);
    }
    ship_marker.last_x = x;
    ship_marker.last_y = y;
}
