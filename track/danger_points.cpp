#include "track/danger_points.h"

#include <cmath>

#include "chartview/chart_view.h"
#include "navmath/course.h"
#include "platform/text_encoding.h"
#include "screen/text_screen.h"

bool inside_danger_circle(float circle_lat, float circle_lon, float radius, float lat, float lon) {
    long double dlat = static_cast<long double>(lat) - circle_lat;
    long double dx = cos_latitude(chart_view.lat_center) * (static_cast<long double>(lon) - circle_lon);
    return std::sqrt(double(dx * dx + dlat * dlat)) < radius;
}

void show_recording_title() {
    set_text_cursor(1, 22);
    put_text(sjis("***                    ［航跡記録］                    ***"));
}

int check_danger_points(int danger_count, const float* danger_lat, const float* danger_lon,
                        const float* danger_radius, float lat, float lon) {
    for (int i = 0; i < danger_count; ++i) {
        if (!inside_danger_circle(danger_lat[i], danger_lon[i], danger_radius[i], lat, lon)) continue;
        set_text_cursor(1, 22);
        put_text(sjis("*** ＤＡＮＧＥＲ　ＷＡＲＮＩＮＧ！　ＷＡＲＮＩＮＧ！   ***"));
        put_text("\a");
        return 1;
    }
    show_recording_title();
    return 0;
}
