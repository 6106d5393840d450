#include "track/track_writer.h"

#include <cstdio>

#include "navmath/coordinate_text.h"
#include "navmath/course.h"
#include "screen/text_screen.h"
#include "track/course_readout.h"
#include "track/log_line.h"

namespace {

// Knots over a leg; a clock set back (or not moved) gives 0.0, not a division by zero.
float leg_speed(float dist_nm, int64_t elapsed_s) {
    if (elapsed_s <= 0) return 0.0f;
    float speed = float(dist_nm / static_cast<long double>(elapsed_s) * 60 * 60);
    return speed > MAX_SPEED_KT ? float(MAX_SPEED_KT) : speed;
}

} // namespace

TrackRecord next_track_record(track::TrackWriterState& s, const std::string& clock_text, int64_t now, float lat,
                              float lon) {
    TrackRecord r{};
    char lat_text[LOG_COORDINATE_SIZE], lon_text[LOG_COORDINATE_SIZE];
    format_log_latitude(lat_text, lat);
    format_log_longitude(lon_text, lon);
    r.line = clock_text + " " + lat_text + " " + lon_text + " ";
    r.has_leg = s.last_written_time != 0;
    if (!r.has_leg) {
        r.line += "NONE NONE";
    } else {
        r.course = course_between(s.last_written_lat, s.last_written_lon, lat, lon);
        float dist = distance_between(s.last_written_lat, s.last_written_lon, lat, lon);
        if (dist > MAX_LEG_NM) dist = MAX_LEG_NM;
        r.speed_kt = leg_speed(dist, now - s.last_written_time);
        s.trip_nm = float(static_cast<long double>(s.trip_nm) + dist);
        char tail[32];
        std::snprintf(tail, sizeof tail, "%05.1f %04.1f", double(r.course), double(r.speed_kt));
        r.line += tail;
    }
    r.trip_nm = s.trip_nm;
    s.last_written_time = now;
    s.last_written_lat = lat;
    s.last_written_lon = lon;
    return r;
}

bool write_track_record(track::TrackWriterState& state, TrackLogFile& log, const std::string& clock_text, int64_t now,
                        float lat, float lon, float magnetic_variation) {
    const TrackRecord r = next_track_record(state, clock_text, now, lat, lon);
    if (r.has_leg) {
        show_course_and_speed(3, r.course, magnetic_variation, r.speed_kt);
        set_text_cursor(18, 3);
        print_text("Trip  %5.1f mile", double(r.trip_nm));
    }
    bool stored = store_log_line(log, clock_text, r.line);
    show_store_result(clock_text, stored);
    return stored;
}
