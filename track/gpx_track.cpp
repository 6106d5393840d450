#include "track/gpx_track.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/clock.h"
#include "route/gpx_text.h"
#include "track/log_line.h"

namespace {

using std::chrono::days;
using std::chrono::sys_days;

struct Record {
    int32_t time_of_day;
    bool has_position;
    bool starts_recording; // the first position line of a program run
    float lat, lon;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// hh:mm:ss with a time of day that exists.
bool is_clock_text(const char* t) {
    if (std::strlen(t) != 8 || t[2] != ':' || t[5] != ':') return false;
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!is_digit(t[i])) return false;
    return t[3] < '6' && t[6] < '6' && parse_log_time(t) < 24 * 3600;
}

bool read_record(const char* line, Record& r) {
    LogFields f;
    split_log_line(line, f);
    if (f.count == 0 || !is_clock_text(f.text[0])) return false;
    r.time_of_day = parse_log_time(f.text[0]);
    r.has_position = log_line_has_position(f);
    if (!r.has_position) return true;
    if (!is_digit(f.text[1][0]) || !is_digit(f.text[2][0])) return false;
    r.lat = log_latitude(f.text[1]);
    r.lon = log_longitude(f.text[2]);
    r.starts_recording = f.count >= 4 && std::strcmp(f.text[3], "NONE") == 0;
    return r.lat >= -90 && r.lat <= 90 && r.lon >= 0 && r.lon <= 360;
}

// The local calendar day of a moment.
sys_days local_day(int64_t seconds) {
    platform::LocalTime t = platform::local_time(seconds);
    return sys_days{std::chrono::year(t.year) / t.month / t.day};
}

// The UTC text of a local date and time of day; false when that local time does
// not exist (a clock moved forward).
bool utc_text(sys_days day, int32_t time_of_day, char* out, size_t size) {
    std::chrono::year_month_day ymd{day};
    platform::LocalTime local{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())),
                              time_of_day / 3600, time_of_day / 60 % 60, time_of_day % 60};
    int64_t seconds = platform::local_time_to_seconds(local);
    if (seconds < 0) return false;
    std::chrono::sys_seconds moment{std::chrono::seconds(seconds)};
    sys_days utc_day = std::chrono::floor<days>(moment);
    std::chrono::year_month_day u{utc_day};
    std::chrono::hh_mm_ss hms{moment - utc_day};
    std::snprintf(out, size, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(u.year()), unsigned(u.month()),
                  unsigned(u.day()), int(hms.hours().count()), int(hms.minutes().count()),
                  int(hms.seconds().count()));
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

// The calendar day of every record: one more each time the times run back.
std::vector<sys_days> record_days(const std::vector<Record>& records, const LogDating& dating) {
    std::vector<int> index(records.size(), 0);
    for (size_t i = 1; i < records.size(); ++i)
        index[i] = index[i - 1] + (records[i].time_of_day < records[i - 1].time_of_day ? 1 : 0);
    sys_days first;
    if (dating.from_name) {
        first = sys_days{std::chrono::year(dating.year) / dating.month / dating.day};
    } else {
        sys_days last = local_day(dating.modified_seconds);
        platform::LocalTime m = platform::local_time(dating.modified_seconds);
        if (!records.empty() && records.back().time_of_day > m.hour * 3600 + m.minute * 60 + m.second)
            last -= days(1);
        first = last - days(records.empty() ? 0 : index.back());
    }
    std::vector<sys_days> result;
    for (int i : index) result.push_back(first + days(i));
    return result;
}

} // namespace

GpxConversion gpx_from_log(const std::string& log_text, const std::string& track_name, const LogDating& dating) {
    GpxConversion c;
    std::vector<Record> records = read_records(log_text, c.skipped_lines);
    std::vector<sys_days> days_of = record_days(records, dating);
    std::string& g = c.gpx;
    g = std::string(GPX_DOCUMENT_START) + "  <trk>\n    <name>" + xml_escaped(track_name) + "</name>\n";
    bool open = false;
    for (size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        if (open && (!r.has_position || r.starts_recording)) {
            g += "    </trkseg>\n";
            open = false;
        }
        if (!r.has_position) continue;
        char time[32];
        if (!utc_text(days_of[i], r.time_of_day, time, sizeof time)) {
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
        std::snprintf(point, sizeof point, "      <trkpt lat=\"%.5f\" lon=\"%.5f\"><time>%s</time></trkpt>\n",
                      double(r.lat), lon, time);
        g += point;
        ++c.points;
    }
    if (open) g += "    </trkseg>\n";
    g += "  </trk>\n";
    g += GPX_DOCUMENT_END;
    return c;
}
