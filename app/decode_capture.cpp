#include "app/decode_capture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>

#include "ais/ais_json.h"
#include "gps/nmea_number.h"
#include "gps/nmea_reader.h"
#include "navmath/coordinate_text.h"
#include "navmath/decimal_text.h"
#include "platform/host_file_pieces.h"

namespace {

constexpr double METRES_PER_SECOND_PER_KNOT = 1852.0 / 3600.0;

void append_number(std::string& out, const char* format, double value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    out += text;
}

bool all_digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool two_digits_below(std::string_view text, size_t at, int limit) {
    return all_digits(text.substr(at, 2)) && (text[at] - '0') * 10 + (text[at + 1] - '0') < limit;
}

// Whether the sentence's first field is a time of day, hhmmss with or without
// decimals (a second of 60 is a leap second): what a TPV's time is made of.
bool has_time_of_day(std::string_view sentence) {
    size_t comma = sentence.find(',');
    if (comma == std::string_view::npos) return false;
    std::string_view time = sentence.substr(comma + 1);
    time = time.substr(0, time.find_first_of(",*"));
    if (time.size() < 6 || !two_digits_below(time, 0, 24) || !two_digits_below(time, 2, 60) ||
        !two_digits_below(time, 4, 61))
        return false;
    std::string_view decimals = time.substr(6);
    return decimals.empty() || (decimals[0] == '.' && all_digits(decimals.substr(1)));
}

// gpsd's TPV of one RMC sentence as orika parses it: mode 2 for a valid fix at a
// time of day, 1 for none; the time of day only, as orika reads no date; speed
// in m/s.
void append_tpv(std::string& out, std::string_view line) {
    RmcFields fields{};
    float variation = NAN;
    bool valid = parse_rmc(line, fields, variation) && has_time_of_day(line);
    out += valid ? "{\"class\":\"TPV\",\"mode\":2" : "{\"class\":\"TPV\",\"mode\":1";
    out += ",\"time\":";
    append_json_string(out, fields.utc_time);
    if (valid) {
        float lon = parse_nmea_longitude(fields.lon_text, fields.lon_hemisphere);
        append_number(out, ",\"lat\":%.9f", parse_nmea_latitude(fields.lat_text, fields.lat_hemisphere));
        append_number(out, ",\"lon\":%.9f", lon > 180 ? lon - 360.0 : lon);
        // A receiver that sent no course or speed has none, as in gpsd's TPV.
        if (is_nmea_number(fields.course_text))
            append_number(out, ",\"track\":%.4f", float(read_decimal(fields.course_text)));
        if (is_nmea_number(fields.speed_text))
            append_number(out, ",\"speed\":%.3f", float(read_decimal(fields.speed_text)) * METRES_PER_SECOND_PER_KNOT);
        if (!std::isnan(variation)) append_number(out, ",\"magvar\":%.1f", variation);
    }
    out += "}\n";
}

} // namespace

void CaptureDecoder::decode(std::string_view bytes, std::string& out) {
    auto next = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t left = bytes.size();
    while (left > 0) {
        bool found = false;
        size_t taken = collector_.collect(next, left, found);
        next += taken;
        left -= taken;
        if (!found) continue;
        std::string_view line = sentence_.view();
        // A capture has no clock: fragments are never stale, only replaced.
        if (line[0] == '!') {
            if (decode_ais_line(ais_, line, 0, message_)) {
                join_type24_parts(type24_parts_, message_);
                append_ais_message_json(out, message_);
                out += '\n';
            }
        } else if (names_rmc(line)) { // the collector also hands over the other sentences
            append_tpv(out, line);
        }
    }
}

std::string decode_capture(std::string_view capture) {
    CaptureDecoder decoder;
    std::string out;
    decoder.decode(capture, out);
    return out;
}

int decode_capture_file(const std::string& path) {
    // Printed when this much has gathered: memory stays small whatever the capture.
    constexpr size_t PRINT_BYTES = size_t(1) << 16;
    CaptureDecoder decoder;
    std::string out, error;
    bool printed = true;
    auto print = [&] {
        printed = printed && std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
        out.clear();
    };
    bool read = platform::read_host_file_in_pieces(
        path,
        [&](std::string_view piece) {
            decoder.decode(piece, out);
            if (out.size() >= PRINT_BYTES) print();
        },
        error);
    print();
    if (!read) {
        std::fprintf(stderr, "orika: cannot read the capture %s\n", error.c_str());
        return 1;
    }
    return printed && std::fflush(stdout) == 0 ? 0 : 1;
}
