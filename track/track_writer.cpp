#include "track/track_writer.h"

#include <cstdio>

#include "navmath/coordinate_text.h"
#include "navmath/course.h"
#include "screen/text_screen.h"
#include "track/course_readout.h"
#include "track/log_line.h"

TrackWriterState track_writer_state;

namespace {

// Knots over a leg; a clock set back (or not moved) gives 0.0, not a division by zero.
float leg_speed(float dist_nm, int64_t elapsed_s) {
    if (elapsed_s <= 0) return 0.0f;
    float speed = float(dist_nm / static_cast<long double>(elapsed_s) * 60 * 60);
    return speed > MAX_SPEED_KT ? float(MAX_SPEED_KT) : speed;
}

} // namespace

bool write_track_record(TrackLogFile& log, const std::string& clock_text, int64_t now, float lat, float lon,
                        float magnetic_variation) {
    TrackWriterState& s = track_writer_state;
    char lat_text[LOG_COORDINATE_SIZE], lon_text[LOG_COORDINATE_SIZE];
    format_log_latitude(lat_text, lat);
    format_log_longitude(lon_text, lon);
    std::string line = clock_text + " " + lat_text + " " + lon_text + " ";
    if (s.last_written_time == 0) {
        line += "NONE NONE";
    } else {
        float course = course_between(s.last_written_lat, s.last_written_lon, lat, lon);
        float dist = distance_between(s.last_written_lat, s.last_written_lon, lat, lon);
        if (dist > MAX_LEG_NM) dist = MAX_LEG_NM;
        float speed = leg_speed(dist, now - s.last_written_time);
        s.trip_nm = float(static_cast<long double>(s.trip_nm) + dist);
        show_course_and_speed(3, course, magnetic_variation, speed);
        set_text_cursor(18, 3);
        print_text("Trip  %5.1f mile", double(s.trip_nm));
        char tail[32];
        std::snprintf(tail, sizeof tail, "%05.1f %04.1f", double(course), double(speed));
        line += tail;
    }
    if (!log.position_remark.empty()) line += " " + log.position_remark;
    bool stored = store_log_line(log, clock_text, line);
    show_store_result(clock_text, stored);
    s.last_written_time = now;
    s.last_written_lat = lat;
    s.last_written_lon = lon;
    return stored;
}
