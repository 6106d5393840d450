#include "track/gpx_track.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "navmath/utc_time.h"
#include "platform/clock.h"
#include "platform/text_encoding.h"
#include "route/gpx_text.h"
#include "track/log_line.h"
#include "track/log_time_zone.h"

namespace {

using std::chrono::days;
using std::chrono::sys_days;

struct Record {
    int32_t time_of_day;
    bool has_position;
    bool starts_recording; // the first position line of a program run
    float lat, lon;
    std::string remark;
};

bool read_record(const char* line, Record& r) {
    LogFields f;
    split_log_line(line, f);
    LogRecord record;
    LogRecordKind kind = read_log_record(f, record);
    if (kind == LogRecordKind::unusable) return false;
    r.time_of_day = record.time_of_day;
    r.has_position = kind == LogRecordKind::position;
    r.starts_recording = record.starts_recording;
    r.lat = record.lat;
    r.lon = record.lon;
    r.remark = record.remark;
    return true;
}

// Seconds since 1970 of a local date and time of day in the log's zone; -1 when
// that local time does not exist (a clock moved forward).
int64_t moment_of(sys_days day, int32_t time_of_day, const LogDating& dating) {
    if (dating.utc_offset_minutes)
        return int64_t(day.time_since_epoch().count()) * 86400 + time_of_day - int64_t(*dating.utc_offset_minutes) * 60;
    std::chrono::year_month_day ymd{day};
    platform::LocalTime local{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())),
                              time_of_day / 3600, time_of_day / 60 % 60, time_of_day % 60};
    return platform::local_time_to_seconds(local);
}

// The UTC text of a local date and time of day; false when that local time does not exist.
bool utc_text(sys_days day, int32_t time_of_day, const LogDating& dating, char* out, size_t size) {
    int64_t seconds = moment_of(day, time_of_day, dating);
    if (seconds < 0) return false;
    std::snprintf(out, size, "%s", utc_time_text(seconds * 1000).c_str());
    return true;
}

std::vector<Record> read_records(const std::string& log_text, int& skipped) {
    std::vector<Record> records;
    size_t start = 0;
    for (size_t lf; (lf = log_text.find('\n', start)) != std::string::npos; start = lf + 1) {
        std::string line = log_text.substr(start, lf - start);
        Record r{};
        if (read_record(line.c_str(), r)) records.push_back(r);
        else ++skipped;
    }
    if (start < log_text.size()) ++skipped; // cut off before its line end
    return records;
}

// The file's time has whole seconds and a clock of its own, so the last record
// may stand a little after it: up to this long, it is still that day's record.
constexpr int32_t FILE_TIME_TOLERANCE_S = 60;

// The last record's day against the day of the file's last change: -1 when its
// time of day is later than the file's (beyond the tolerance), +1 when the file
// changed just before a midnight that the record comes just after, else 0.
int day_of_last_record(int32_t time_of_day, const platform::LocalTime& modified) {
    int32_t ahead = time_of_day - (modified.hour * 3600 + modified.minute * 60 + modified.second);
    if (ahead > FILE_TIME_TOLERANCE_S) return -1;
    if (ahead <= FILE_TIME_TOLERANCE_S - 86400) return 1;
    return 0;
}

// The calendar day of every record: one more each time the times run back.
std::vector<sys_days> record_days(const std::vector<Record>& records, const LogDating& dating) {
    std::vector<int> index(records.size(), 0);
    for (size_t i = 1; i < records.size(); ++i)
        index[i] = index[i - 1] + (records[i].time_of_day < records[i - 1].time_of_day ? 1 : 0);
    sys_days first;
    if (dating.from_name) {
        first = sys_days{std::chrono::year(dating.year) / dating.month / dating.day};
    } else {
        platform::LocalTime m = local_time_of(dating.modified_seconds, dating.utc_offset_minutes);
        sys_days last{std::chrono::year(m.year) / m.month / m.day};
        if (!records.empty()) last += days(day_of_last_record(records.back().time_of_day, m));
        first = last - days(records.empty() ? 0 : index.back());
    }
    std::vector<sys_days> result;
    for (int i : index) result.push_back(first + days(i));
    return result;
}

// Says so in the track's description when positions of the log come from the
// simulated receiver: a GPX file carries no other mark of it.
std::string simulation_note(const std::vector<Record>& records) {
    int positions = 0, simulated = 0;
    for (const Record& r : records) {
        positions += r.has_position ? 1 : 0;
        simulated += r.has_position && r.remark == SIMULATED_REMARK ? 1 : 0;
    }
    if (simulated == 0) return "";
    return "    <desc>Simulated: " + std::to_string(simulated) + " of " + std::to_string(positions) +
           " points (remark SIM) come from orika's simulated receiver, not from a GPS</desc>\n";
}

} // namespace

GpxConversion gpx_from_log(const std::string& log_text, const std::string& track_name, const LogDating& dating) {
    GpxConversion c;
    std::vector<Record> records = read_records(log_text, c.skipped_lines);
    std::vector<sys_days> days_of = record_days(records, dating);
    std::string& g = c.gpx;
    g = std::string(GPX_DOCUMENT_START) + "  <trk>\n    <name>" + xml_escaped(track_name) + "</name>\n" +
        simulation_note(records);
    bool open = false;
    for (size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        if (open && (!r.has_position || r.starts_recording)) {
            g += "    </trkseg>\n";
            open = false;
        }
        if (!r.has_position) continue;
        char time[32];
        if (!utc_text(days_of[i], r.time_of_day, dating, time, sizeof time)) {
            ++c.skipped_lines;
            continue;
        }
        if (!open) {
            g += "    <trkseg>\n";
            open = true;
        }
        // Five decimals (a metre) keep all the log holds (a hundredth of a minute).
        char point[160];
        double lon = r.lon > 180 ? double(r.lon) - 360 : double(r.lon);
        std::snprintf(point, sizeof point, "      <trkpt lat=\"%.5f\" lon=\"%.5f\"><time>%s</time>", double(r.lat), lon,
                      time);
        g += point;
        // The log is the console's code page 932, the GPX file UTF-8.
        if (!r.remark.empty()) g += "<desc>" + xml_escaped(platform::cp932_to_utf8(r.remark)) + "</desc>";
        g += "</trkpt>\n";
        ++c.points;
    }
    if (open) g += "    </trkseg>\n";
    g += "  </trk>\n";
    g += GPX_DOCUMENT_END;
    return c;
}
