/*
 * Turns a position into a log line, stores it and updates the screen. position_record_text
 * measures the leg from the previous line held in TrackWriterState, then moves that state on;
 * write_track_record adds the remark, shows the leg and passes the line to the log. Calls must
 * follow the order of the positions, one per line.
 */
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
    // For example, 0.5 nm in 180 s gives 10 knots.
    float speed = float(dist_nm / static_cast<long double>(elapsed_s) * 60 * 60);
    return speed > MAX_SPEED_KT ? float(MAX_SPEED_KT) : speed;
}

} // namespace

std::string position_record_text(track::TrackWriterState& s, const std::string& clock_text, int64_t now, float lat, float lon,
                                 RecordLeg& leg) {
    char lat_text[LOG_COORDINATE_SIZE], lon_text[LOG_COORDINATE_SIZE];
    format_log_latitude(lat_text, lat);
    format_log_longitude(lon_text, lon);
    std::string line = clock_text + " " + lat_text + " " + lon_text + " ";
    leg.measured = s.last_written_time != 0;
    if (!leg.measured) {
        line += "NONE NONE";
    } else {
        leg.course = course_between(s.last_written_lat, s.last_written_lon, lat, lon);
        float dist = distance_between(s.last_written_lat, s.last_written_lon, lat, lon);
        // Trip and speed use the capped length: a 75 nm leg adds 60, while the next leg still
        // starts from the real position.
        if (dist > MAX_LEG_NM) dist = MAX_LEG_NM;
        leg.speed = leg_speed(dist, now - s.last_written_time);
        s.trip_nm = float(static_cast<long double>(s.trip_nm) + dist);
        char tail[32];
        // Course 45 and speed 6.5 give "045.0 06.5".
        std::snprintf(tail, sizeof tail, "%05.1f %04.1f", double(leg.course), double(leg.speed));
        line += tail;
    }
    s.last_written_time = now;
    s.last_written_lat = lat;
    s.last_written_lon = lon;
    return line;
}

bool write_track_record(track::TrackWriterState& s, TrackLogFile& log, const std::string& clock_text, int64_t now,
                        float lat, float lon, float magnetic_variation) {
    RecordLeg leg;
    // This moves the state on before the line is stored, so after a failed store the trip still
    // includes this leg and the next one is measured from here.
    std::string line = position_record_text(s, clock_text, now, lat, lon, leg);
    if (!log.position_remark.empty()) line += " " + log.position_remark;
    if (leg.measured) {
        show_course_and_speed(3, leg.course, magnetic_variation, leg.speed);
        set_text_cursor(18, 3);
        print_text("Trip  %5.1f mile", double(s.trip_nm));
    }
    bool stored = store_log_line(log, clock_text, line);
    show_store_result(clock_text, stored);
    return stored;
}
