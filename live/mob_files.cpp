/*
 * Turns one MOB mark into a log record and a GPX waypoint and stores the two together. The mark's
 * local time by the record clock gives both files their common name, while its UTC seconds date
 * them. A failure to make the folder, to resolve the path or to create the files comes back as
 * false with the reason in error.
 */
#include "live/mob_files.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "navmath/coordinate_text.h"
#include "platform/data_files.h"
#include "platform/host_files.h"
#include "route/gpx_waypoint_writer.h"
#include "track/log_line.h"

namespace live {

std::string mob_file_name(const track::RecordClock& clock, int64_t utc_seconds) {
    platform::LocalTime t = track::record_local_time(clock, utc_seconds);
    char name[32];
    std::snprintf(name, sizeof name, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return name;
}

std::string mob_log_line(const MobMark& mark, const track::RecordClock& clock, bool simulated) {
    char lat[LOG_COORDINATE_SIZE], lon[LOG_COORDINATE_SIZE];
    format_log_latitude(lat, mark.lat);
    format_log_longitude(lon, mark.lon);
    char motion[32] = "NONE NONE";
    // Course and speed are zero-padded to fixed widths, so 5 degrees at 6.5 knots reads "005.0
    // 06.5"; the speed is capped at MAX_SPEED_KT first.
    if (mark.has_motion)
        std::snprintf(motion, sizeof motion, "%05.1f %04.1f", double(mark.course),
                      std::min(double(mark.speed), MAX_SPEED_KT));
    return track::record_clock_text(clock, mark.utc_seconds) + " " + lat + " " + lon + " " + motion + " " +
           (simulated ? SIMULATED_REMARK : MOB_NAME) + "\r\n";
}

bool write_mob_files(const MobMark& mark, const track::RecordClock& clock, bool simulated, std::string& error) {
    if (!platform::make_data_folder(MOB_FOLDER, error)) return false;
    // Resolved after the folder has been made; an empty result is taken as failure, since both
    // file names are built on it.
    std::string log = platform::host_path(std::string(MOB_FOLDER) + "\\" + mob_file_name(clock, mark.utc_seconds));
    if (log.empty()) {
        error = "the MOB folder cannot be reached";
        return false;
    }
    Waypoint point{simulated ? std::string(MOB_NAME) + " " + SIMULATED_REMARK : MOB_NAME, mark.lat, mark.lon};
    // Dated by the mark, so that the log's date is right on a machine without a clock.
    std::vector<platform::NewHostFile> files = {
        {log, mob_log_line(mark, clock, simulated), mark.utc_seconds},
        {log + ".gpx", gpx_from_waypoint(point, mark.utc_seconds * 1000), mark.utc_seconds}};
    return platform::create_host_files_atomically(files, error);
}

} // namespace live
