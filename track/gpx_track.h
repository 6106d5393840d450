#pragma once
// A track log as a GPX 1.1 track: one segment per recording, each point with its
// time in UTC. The log holds only the local time of day, so the date comes from
// outside and advances each time the log's times run back (a midnight passed).
#include <cstdint>
#include <optional>
#include <string>

struct LogDating {
    // The local date of the first record, when the log's name is a date name.
    bool from_name = false;
    int year = 0, month = 0, day = 0;
    // Otherwise the file's last change (seconds since 1970): the last record was
    // written then or, when its time of day is more than a minute later, the day
    // before (a minute later is the file's clock running behind the record's).
    int64_t modified_seconds = 0;
    // The zone of the log's local times as minutes east of UTC; none: this
    // machine's time zone (TZ), with its summer time.
    std::optional<int> utc_offset_minutes;
};

struct GpxConversion {
    std::string gpx;
    int points = 0;
    int skipped_lines = 0; // lines that are not usable track records, or whose time is impossible
};

// A first position record ("NONE NONE") starts a segment; a record without a
// position ends one. A last line without its line end (cut off) is not used,
// nor is any unusable line (see read_log_record). A point's remark becomes its
// <desc>, and the track's <desc> says how many points are simulated.
GpxConversion gpx_from_log(const std::string& log_text, const std::string& track_name, const LogDating& dating);
