#include "track/log_line.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "navmath/coordinate_text.h"
#include "navmath/decimal_text.h"

void split_log_line(const char* line, LogFields& fields) {
    fields.count = 0;
    for (auto& f : fields.text) f[0] = '\0';
    const char* p = line;
    for (;;) {
        while (*p == ' ') ++p;
        if (*p == '\0' || *p == '\r' || *p == '\n' || fields.count == LOG_FIELD_COUNT) return;
        char* out = fields.text[fields.count++];
        int n = 0;
        for (; *p != '\0' && *p != ' ' && *p != '\r' && *p != '\n'; ++p)
            if (n < LOG_FIELD_SIZE - 1) out[n++] = *p;
        out[n] = '\0';
    }
}

namespace {

// The leading integer of the two characters at offset, or 0 past the end.
int32_t two_digit_part(const char* text, size_t offset) {
    if (std::strlen(text) <= offset) return 0;
    char pair[3] = {text[offset], text[offset + 1], '\0'};
    return int32_t(read_leading_integer(pair));
}

} // namespace

int32_t parse_log_time(const char* text) {
    return two_digit_part(text, 0) * 3600 + two_digit_part(text, 3) * 60 + two_digit_part(text, 6);
}

float log_latitude(const char* field) { return parse_nmea_latitude(field, std::strchr(field, 'S') ? "S" : "N"); }

float log_longitude(const char* field) { return parse_nmea_longitude(field, std::strchr(field, 'W') ? "W" : "E"); }

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// hh:mm:ss with a time of day that exists.
bool is_clock_text(const char* t) {
    if (std::strlen(t) != 8 || t[2] != ':' || t[5] != ':') return false;
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!is_digit(t[i])) return false;
    return t[3] < '6' && t[6] < '6' && parse_log_time(t) < 24 * 3600;
}

// Digits, a point and digits, a comma and one of the two hemisphere letters;
// the minutes (the last two digits before the point) at most 60 (older logs
// wrote 59.996 as 60.00), the degrees at most max_degrees in all.
bool is_position_text(const char* t, const char* letters, int max_degrees) {
    const char* p = t;
    while (is_digit(*p)) ++p;
    if (p == t || *p != '.') return false;
    const char* fraction = ++p;
    while (is_digit(*p)) ++p;
    if (p == fraction || p[0] != ',' || (p[1] != letters[0] && p[1] != letters[1]) || p[2] != '\0') return false;
    long double packed = read_decimal(t);
    long double degrees = std::floor(packed / 100);
    long double minutes = packed - degrees * 100;
    return minutes <= 60 && degrees + minutes / 60 <= max_degrees;
}

} // namespace

LogRecordKind read_log_record(const LogFields& fields, LogRecord& record) {
    record = LogRecord{};
    if (fields.count == 0 || !is_clock_text(fields.text[0])) return LogRecordKind::unusable;
    record.time_of_day = parse_log_time(fields.text[0]);
    if (fields.count >= 6) record.remark = fields.text[5];
    if (fields.count < 2 || std::strcmp(fields.text[1], "NONE") >= 0) return LogRecordKind::no_fix;
    if (fields.count < 3 || !is_position_text(fields.text[1], "NS", 90) || !is_position_text(fields.text[2], "EW", 180))
        return LogRecordKind::unusable;
    record.lat = log_latitude(fields.text[1]);
    record.lon = log_longitude(fields.text[2]);
    record.starts_recording = fields.count >= 4 && std::strcmp(fields.text[3], "NONE") == 0;
    return LogRecordKind::position;
}
