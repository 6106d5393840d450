#pragma once
// Latitudes and longitudes as text: the receiver's degree-minute fields in, the
// track log's comma form and the screens' degree-minute texts out.
// Latitudes are north positive; longitudes run east from 0 to 360 (a western
// longitude w is 360 - w), and negative longitudes are taken as western too.
#include <cstddef>

// NMEA ddmm.mm / dddmm.mm text with its hemisphere field ("S" or "W" as first
// character; anything else, lower case included, is north or east).
float parse_nmea_latitude(const char* text, const char* hemisphere);
float parse_nmea_longitude(const char* text, const char* hemisphere);
// The same fields in full precision for other programs (a float keeps a
// position to about a metre): degrees, south and west negative.
double nmea_signed_degrees(const char* text, const char* hemisphere);

enum class CoordinateForm {
    log,      // 3527.45,N   13945.12,E
    display,  // 35ﾟ27.45'N  139ﾟ45.12'E
    coarse,   // 35ﾟ27.5'N   139ﾟ45.1'E
    spaced,   // 35ﾟ 27.45'N 139ﾟ 45.12'E
};

// The text of a value in a form, NUL-terminated and cut to fit size bytes. Display
// latitudes end in a space so that a longitude can follow at once. Minutes that
// round up to 60 carry into the degrees (35.99999 is 3600.00,N); the parsers
// still read the 60.00 minutes of older logs.
void format_latitude(char* out, size_t size, float latitude, CoordinateForm form);
void format_longitude(char* out, size_t size, float longitude, CoordinateForm form);

// The log record's fields; out holds at least LOG_COORDINATE_SIZE bytes.
constexpr size_t LOG_COORDINATE_SIZE = 12;
void format_log_latitude(char* out, float latitude);
void format_log_longitude(char* out, float longitude);

