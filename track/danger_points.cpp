/*
 * Measures positions and legs against danger circles on a flat plane in degrees of latitude, with
 * east-west differences shrunk by the cosine of the chart's centre latitude. Points and legs share
 * this measure, so they agree at a leg's ends. The table check sets the header line and returns
 * its result; the alarm list is updated by a separate call that is given the inside state.
 */
#include "track/danger_points.h"

#include <algorithm>
#include <cmath>

#include "navmath/course.h"
#include "platform/text_encoding.h"
#include "screen/text_screen.h"

namespace {
constexpr const char* DANGER_WARNING = "*** ＤＡＮＧＥＲ　ＷＡＲＮＩＮＧ！　ＷＡＲＮＩＮＧ！   ***";

// An offset from a circle's centre, east-west already scaled, against its radius.
bool within_radius(long double dx, long double dlat, float radius) {
    // Strictly less: a point on the rim is outside, and a circle of radius 0 contains nothing.
    return std::sqrt(double(dx * dx + dlat * dlat)) < radius;
}

} // namespace

bool inside_danger_circle(const chartview::ChartView& chart, float circle_lat, float circle_lon, float radius, float lat,
                          float lon) {
    long double dlat = static_cast<long double>(lat) - circle_lat;
    long double dx = cos_latitude(chart.lat_center) * (static_cast<long double>(lon) - circle_lon);
    return within_radius(dx, dlat, radius);
}

bool leg_passes_danger_circle(const chartview::ChartView& chart, float circle_lat, float circle_lon, float radius,
                              const Position& from, const Position& to) {
    const long double scale = cos_latitude(chart.lat_center);
    const long double from_dx = scale * ((long double)from.lon - circle_lon);
    const long double from_dlat = (long double)from.lat - circle_lat;
    const long double leg_dx = scale * ((long double)to.lon - from.lon), leg_dlat = (long double)to.lat - from.lat;
    const long double length2 = leg_dx * leg_dx + leg_dlat * leg_dlat;
    // How far along the leg its point nearest the centre lies, 0 at from, 1 at to.
    long double along = length2 > 0 ? -(from_dx * leg_dx + from_dlat * leg_dlat) / length2 : 0;
    // Keeps the nearest point on the leg itself. A leg from dx 2 to dx 1 heading for a centre at 0
    // gives 2, which is cut to 1, so its end at distance 1 is tested and not the centre. A leg of
    // no length tests its from end.
    along = std::clamp(along, 0.0L, 1.0L);
    return within_radius(from_dx + along * leg_dx, from_dlat + along * leg_dlat, radius);
}

void show_recording_title() {
    set_text_cursor(1, 22);
    put_text(sjis("***                    ［航跡記録］                    ***"));
}

// The first circle that matches ends the search, and the bell rings again on every call made
// inside one. With no match, or an empty table, the title is redrawn, which also removes an
// earlier warning.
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
