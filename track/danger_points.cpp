#include "track/danger_points.h"

#include <cmath>

#include "navmath/course.h"
#include "platform/text_encoding.h"
#include "screen/text_screen.h"

namespace {
constexpr const char* DANGER_WARNING = "*** ＤＡＮＧＥＲ　ＷＡＲＮＩＮＧ！　ＷＡＲＮＩＮＧ！   ***";
} // namespace

bool inside_danger_circle(const chartview::ChartView& chart, float circle_lat, float circle_lon, float radius, float lat,
                          float lon) {
    long double dlat = static_cast<long double>(lat) - circle_lat;
    long double dx = cos_latitude(chart.lat_center) * (static_cast<long double>(lon) - circle_lon);
    return std::sqrt(double(dx * dx + dlat * dlat)) < radius;
}

void show_recording_title() {
    set_text_cursor(1, 22);
    put_text(sjis("***                    ［航跡記録］                    ***"));
}

int check_danger_points(const chartview::ChartView& chart, const chartfiles::DangerTable& dangers, float lat, float lon) {
    for (int i = 0; i < dangers.count; ++i) {
        if (!inside_danger_circle(chart, dangers.lat[i], dangers.lon[i], dangers.radius[i], lat, lon)) continue;
        set_text_cursor(1, 22);
        put_text(sjis(DANGER_WARNING));
        put_text("\a");
        return 1;
    }
    show_recording_title();
    return 0;
}

void report_danger_alarm(alarms::AlarmList& list, bool inside, int64_t now_ms) {
    if (inside) alarms::raise_alarm(list, alarms::AlarmKind::danger, 0, DANGER_WARNING, now_ms);
    else alarms::clear_alarm(list, alarms::AlarmKind::danger, 0);
}
