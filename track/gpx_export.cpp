/*
 * Reads a whole track log, works out which date its clock times belong to, converts it and writes
 * the GPX file in one atomic step. Each failure prints a message and returns 1 before the target
 * is replaced.
 */
#include "track/gpx_export.h"

#include <cstdio>

#include "platform/host_files.h"
#include "platform/readable_text.h"
#include "track/gpx_track.h"
#include "track/log_line.h"
#include "track/log_name.h"

namespace {

std::string base_name(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int fail(const std::string& message) {
    platform::print_to_terminal(message);
    return 1;
}

} // namespace

int export_gpx(const std::string& log_path, const std::string& out_path, std::optional<int> utc_offset_minutes) {
    // A path ending in a slash leaves an empty name, which is refused below.
    std::string name = base_name(log_path);
    std::string target = out_path.empty() ? name + ".gpx" : out_path;
    std::string log_text, error;
    if (name.empty()) return fail("no log file named in " + platform::quoted(log_path));
    // Compares the files before anything is read or written, since the output path may be given by
    // the user and could name the log itself.
    if (platform::same_host_file(log_path, target)) return fail("the GPX file would replace the track log " + log_path);
    if (!platform::read_host_file(log_path, log_text, error, MAX_LOG_FILE_BYTES))
        return fail("cannot read the track log " + error);
    LogDating dating;
    dating.utc_offset_minutes = utc_offset_minutes;
    dating.from_name = date_of_log_name(name, dating.year, dating.month, dating.day);
    // The file's modification time is needed only when the name gives no date, so failing to read
    // it matters only then.
    if (!dating.from_name && !platform::host_file_modification_time(log_path, dating.modified_seconds, error))
        return fail("cannot read the date of the track log " + error);
    GpxConversion c = gpx_from_log(log_text, name, dating);
    if (!platform::write_host_file_atomically(target, c.gpx, error)) return fail("cannot write " + error);
    // Left-out lines and an empty track are reported, but the export still counts as done and
    // returns 0.
    if (c.skipped_lines > 0)
        platform::print_to_terminal(log_path + ": " + std::to_string(c.skipped_lines) +
                                    " lines are not usable track records and were left out");
    if (c.points == 0) platform::print_to_terminal(log_path + " holds no positions; " + target + " has an empty track");
    return 0;
}
