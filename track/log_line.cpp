#include "track/log_line.h"

#include <cstring>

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

bool log_line_has_position(const LogFields& fields) {
    return fields.count >= 3 && std::strcmp(fields.text[1], "NONE") < 0;
}

float log_latitude(const char* field) { return parse_nmea_latitude(field, std::strchr(field, 'S') ? "S" : "N"); }

float log_longitude(const char* field) { return parse_nmea_longitude(field, std::strchr(field, 'W') ? "W" : "E"); }
