/*
 * Converts the timed points of a GPX file into track logs, one for each track that has such
 * points, and stores them in the log folder. Names, paths and clashes are checked for all the logs
 * before the first is written, and the files are then created in one call, so a failed check
 * leaves no new log behind. The logs' texts are built with the same writer state type that
 * recording uses. Messages about left-out points and odd dates follow only after the files exist.
 */
#include "track/gpx_import.h"

#include <cstdio>
#include <strings.h>

#include "platform/clock.h"
#include "platform/data_files.h"
#include "platform/host_files.h"
#include "platform/readable_text.h"
#include "track/log_line.h"
#include "track/log_name.h"
#include "track/log_time_zone.h"
#include "track/track_writer.h"

namespace {

static_assert(MAX_LOG_FILE_BYTES >= int64_t(MAX_GPX_BYTES), "a log imported from any GPX file read must be readable");

int fail(const std::string& message) {
    platform::print_to_terminal(message);
    return 1;
}

bool name_taken(const std::vector<std::string>& existing, const std::string& name) {
    for (const std::string& e : existing)
        if (::strcasecmp(e.c_str(), name.c_str()) == 0) return true; // DOS names are case-blind
    return false;
}

} // namespace

// The segments of a track run on in one text, but the fresh state for each keeps a leg from being
// measured across the gap between them. Points without a time are counted and skipped, as a log
// line needs a clock.
std::vector<ImportedLog> logs_from_tracks(const std::vector<GpxTrack>& tracks, std::optional<int> utc_offset_minutes) {
    std::vector<ImportedLog> logs;
    for (const GpxTrack& track : tracks) {
        ImportedLog log;
        log.track_name = track.name;
        for (const auto& segment : track.segments) {
            track::TrackWriterState state; // each segment is a recording of its own
            for (const GpxTrackPoint& p : segment) {
                if (!p.has_time) {
                    ++log.untimed_points;
                    continue;
                }
                platform::LocalTime t = local_time_of(p.utc_seconds, utc_offset_minutes);
                // The date is the local one of the first timed point: 20:00 UTC on 2 March is
                // already 3 March at an offset of 540 minutes. import_gpx compares it with the
                // date in the log's name.
                if (log.records == 0) {
                    log.first_year = t.year, log.first_month = t.month, log.first_day = t.day;
                }
                char clock[16];
                std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", t.hour, t.minute, t.second);
                RecordLeg leg;
                log.text += position_record_text(state, clock, p.utc_seconds, p.lat, p.lon, leg) + "\r\n";
                // Overwritten at each record, so it ends as the time of the last one in file
                // order, even if an earlier point was later.
                log.last_utc = p.utc_seconds;
                ++log.records;
            }
        }
        // A track without any timed point yields no log, and its count of untimed points goes with
        // it.
        if (log.records > 0) logs.push_back(std::move(log));
    }
    return logs;
}

int import_gpx(const std::string& gpx_path, const std::string& log_name, std::optional<int> utc_offset_minutes) {
    // What an import killed before has left (kill -9 cannot be held back).
    platform::remove_stale_temporary_files(LOG_FOLDER, platform::clock_now_seconds());
    if (LogNameFault fault = log_name_fault(log_name); fault != LogNameFault::none)
        return fail(platform::quoted(log_name) + " cannot name a track log in GPSLG: " + log_name_fault_words(fault));
    std::string text, error;
    if (!platform::read_host_file(gpx_path, text, error, int64_t(MAX_GPX_BYTES)))
        return fail("cannot read the GPX file " + error);
    GpxContent content;
    if (!read_gpx(text, content, error)) return fail(gpx_path + ": " + error);
    std::vector<ImportedLog> logs = logs_from_tracks(content.tracks, utc_offset_minutes);
    if (logs.empty()) return fail(gpx_path + ": no track with times (<trk> points with <time>)");

    std::vector<std::string> names;
    std::vector<platform::NewHostFile> files;
    std::vector<std::string> existing = platform::list_directory(LOG_FOLDER);
    for (size_t i = 0; i < logs.size(); ++i) {
        // A single log takes the name as given; with two, TRIP becomes TRIP1 and TRIP2. The
        // numbers count the logs kept, not the tracks in the file.
        std::string name = logs.size() == 1 ? log_name : log_name + std::to_string(i + 1);
        // The name passed its check above, but the added number can spoil it: COM is fine, while
        // COM1 is a device name, and a long name may grow past the limit.
        if (!is_acceptable_log_name(name))
            return fail("'" + name + "' for track " + std::to_string(i + 1) + " of " + std::to_string(logs.size()) +
                        (is_dos_device_name(name) ? " is a device name on DOS and Windows; give another LOGNAME"
                                                  : " is longer than a log name may be; give a shorter LOGNAME"));
        std::string path = platform::host_path(std::string(LOG_FOLDER) + "\\" + name);
        if (path.empty()) return fail("'" + name + "' leads outside the GPSLG folder");
        // Returns before any file is created, so a clash on the last log also stops the ones
        // before it.
        if (name_taken(existing, name)) return fail("the track log " + path + " exists already; nothing was written");
        names.push_back(name);
        // The last change dates the last record for --export-gpx when the name is no date.
        files.push_back({path, std::move(logs[i].text), logs[i].last_utc});
    }
    if (!platform::create_host_files_atomically(files, error)) return fail("cannot write " + error + "; nothing was written");
    // The texts have been moved into files by now; only the counts, names and dates in logs are
    // still usable here.
    for (size_t i = 0; i < logs.size(); ++i) {
        const ImportedLog& log = logs[i];
        const std::string& path = files[i].path;
        std::printf("%s\n", platform::readable(path + ": " + std::to_string(log.records) + " records" +
                                               (log.track_name.empty() ? "" : " from the track " + log.track_name))
                                .c_str());
        if (log.untimed_points > 0)
            platform::print_to_terminal(path + ": " + std::to_string(log.untimed_points) +
                                        " of the points had no time and were left out");
        int y, m, d;
        // Only a name that reads as a date is compared. 1240303 stands for 2024-03-03, so a track
        // beginning on 2 March gets the notice; the log stays and the import still returns 0.
        if (date_of_log_name(names[i], y, m, d) &&
            (y != log.first_year || m != log.first_month || d != log.first_day)) {
            char dates[80];
            std::snprintf(dates, sizeof dates, "%04d-%02d-%02d but the track begins on %04d-%02d-%02d", y, m, d,
                          log.first_year, log.first_month, log.first_day);
            platform::print_to_terminal(path + ": the name stands for " + dates +
                                        "; --export-gpx dates a log by such a name");
        }
    }
    return 0;
}
