#include <cmath>
#include <algorithm>
#include <cstring>

#include "gps/byte_blocks.h"
#include "gps/nmea_number.h"
#include "gps/nmea_reader.h"
#include "navmath/decimal_text.h"

namespace {

// Field numbers of the standard layout: NMEA 0183 2.3 and later add the mode.
enum Field { TIME = 1, STATUS = 2, LAT = 3, LAT_HEMI = 4, LON = 5, LON_HEMI = 6, SPEED = 7, COURSE = 8,
             DATE = 9, VARIATION = 10, VARIATION_HEMI = 11, MODE = 12, FIELD_COUNT = 13 };

constexpr float MAX_VARIATION_DEG = 180.0f;

// Plain pointer and size, left uninitialised: split_fields writes every entry, and
// a table of string_views would be zeroed first on every sentence.
struct FieldText {
    const char* data;
    size_t size;
    operator std::string_view() const { return {data, size}; }
};
using FieldTable = FieldText[FIELD_COUNT];

bool ends_field(char c) { return c == ',' || c == '*' || c == '\r' || c == '\n'; }

// The comma-separated fields in place; an empty field stays empty, so none moves.
// The checksum and line end are not fields; missing fields read as empty.
void split_fields(std::string_view s, FieldTable& fields) {
    const char* p = s.data();
    const char* const end = p + s.size();
    const char* start = p;
    int n = 0;
    // Ends the field before *at; true when no field follows it.
    auto ends_last_field = [&](const char* at) {
        fields[n++] = {start, size_t(at - start)};
        start = at + 1;
        return *at != ',' || n == FIELD_COUNT;
    };
    // Sixteen characters at a time, the last few one by one: a field is a few
    // characters, and a test per character was half of the parser's work.
    bool done = false;
    for (; !done && end - p >= 16; p += 16) {
        Bytes16 v = load_bytes16(p);
        unsigned hits = byte_mask((v == ',') | (v == '*') | (v == '\r') | (v == '\n'));
        for (; hits && !done; hits &= hits - 1) done = ends_last_field(p + std::countr_zero(hits));
    }
    for (; !done && p < end; ++p)
        if (ends_field(*p)) done = ends_last_field(p);
    if (!done) fields[n++] = {start, size_t(end - start)};
    for (; n < FIELD_COUNT; ++n) fields[n] = {end, 0};
}

char at(std::string_view field, size_t i) { return i < field.size() ? field[i] : '\0'; }

// Longer fields are cut to what the record holds. At most eleven characters: two
// overlapping words, or the first, middle and last character, with no loop for
// -O3 to vectorise into an overlap test and a ladder of length tests per field.
void copy_field(char (&out)[RMC_FIELD_SIZE], std::string_view field) {
    size_t n = std::min(field.size(), size_t(RMC_FIELD_SIZE - 1));
    const char* from = field.data();
    if (n >= 8) {
        std::memcpy(out, from, 8);
        std::memcpy(out + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(out, from, 4);
        std::memcpy(out + n - 4, from + n - 4, 4);
    } else if (n > 0) {
        out[0] = from[0];
        out[n / 2] = from[n / 2];
        out[n - 1] = from[n - 1];
    }
    out[n] = '\0';
}

void copy_letter(char (&out)[2], std::string_view field) {
    out[0] = at(field, 0);
    out[1] = '\0';
}

// Only a number within 180 degrees and the letter E or W: a receiver's sentinel
// (999.9) or its mode letter in the E/W place says nothing about the variation.
void take_variation(std::string_view number, std::string_view letter, float& variation) {
    if (!is_nmea_number(number) || (letter != "E" && letter != "W")) return;
    char text[RMC_FIELD_SIZE];
    copy_field(text, number);
    float value = float(read_decimal(text));
    if (std::fabs(value) > MAX_VARIATION_DEG) return;
    variation = letter == "W" ? -value : value;
}

} // namespace

void format_utc_time(std::string_view time_field, char* out) {
    // Characters past the end of a short field are taken as the end of the text.
    char in[6] = {};
    for (size_t i = 0; i < 6 && i < time_field.size() && time_field[i]; ++i) in[i] = time_field[i];
    out[0] = in[0];
    out[1] = in[1];
    out[2] = ':';
    out[3] = in[2];
    out[4] = in[3];
    out[5] = ':';
    out[6] = in[4];
    out[7] = in[5];
    out[8] = '\0';
}

bool parse_rmc(std::string_view sentence, RmcFields& fields, float& variation) {
    FieldTable f;
    split_fields(sentence, f);
    format_utc_time(f[TIME], fields.utc_time);
    // Mode N: the receiver says the data are not valid, whatever the status.
    bool valid = at(f[STATUS], 0) == 'A' && at(f[LAT], 4) == '.' && at(f[LON], 5) == '.' && at(f[MODE], 0) != 'N';
    if (!valid) return false;
    copy_field(fields.lat_text, f[LAT]);
    copy_letter(fields.lat_hemisphere, f[LAT_HEMI]);
    copy_field(fields.lon_text, f[LON]);
    copy_letter(fields.lon_hemisphere, f[LON_HEMI]);
    copy_field(fields.speed_text, f[SPEED]);
    copy_field(fields.course_text, f[COURSE]);
    copy_letter(fields.mode, f[MODE]);
    copy_field(fields.date_text, f[DATE]);
    take_variation(f[VARIATION], f[VARIATION_HEMI], variation);
    return true;
}
