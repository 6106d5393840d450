#include "navmath/coordinate_text.h"

#include <cmath>
#include <cstdio>

#include "navmath/angles.h"
#include "navmath/decimal_text.h"

namespace {

// ddmm.mm as dd.mmmm, rounded to float before the minutes are unpacked.
float parse_packed_degrees(const char* text) {
    return dmm_to_degrees(float(read_decimal(text) / 100.0L));
}

// Degrees with the hemisphere taken off; the value is never negative.
struct Hemisphere {
    float magnitude;
    char letter;
};

Hemisphere split_latitude(float x) {
    if (x < 0) return {-x, 'S'};
    return {x, 'N'};
}

Hemisphere split_longitude(float x) {
    if (x > 180) return {float(360.0L - x), 'W'};
    if (x < 0) return {-x, 'W'};
    return {x, 'E'};
}

// The degree sign is the single byte 0xDF of code page 932.
const char* latitude_format(CoordinateForm form) {
    switch (form) {
    case CoordinateForm::log: return "%02.0f%05.2f,%c";
    case CoordinateForm::display: return "%02.0f\xDF%05.2f'%c ";
    case CoordinateForm::coarse: return "%02.0f\xDF%04.1f'%c ";
    case CoordinateForm::spaced: return "%02.0f\xDF %05.2f'%c ";
    }
    return "";
}

const char* longitude_format(CoordinateForm form) {
    switch (form) {
    case CoordinateForm::log: return "%03.0f%05.2f,%c";
    case CoordinateForm::display: return "%03.0f\xDF%05.2f'%c";
    case CoordinateForm::coarse: return "%03.0f\xDF%04.1f'%c";
    case CoordinateForm::spaced: return "%03.0f\xDF %05.2f'%c";
    }
    return "";
}

// Hundredths of a minute, or tenths in the coarse form.
double minute_steps(CoordinateForm form) { return form == CoordinateForm::coarse ? 10.0 : 100.0; }

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
void format_degrees_minutes(char* out, size_t size, const char* format, CoordinateForm form, Hemisphere h) {
    // Adding +0 turns a negative zero (the equator read with "S") into a plain
    // zero, which would otherwise print a minus sign before the degrees.
    float x = h.magnitude + 0.0f;
    double whole = std::floor(double(x));
    float degrees = float(whole);
    float minutes = float(60.0L * (x - (long double)whole));
    // Rounded as the printed digits are (a float times 10 or 100 is exact in a
    // double, and nearbyint ties to even as printf does), so that minutes that
    // print as 60 become the next degree instead.
    double steps = minute_steps(form);
    double rounded = std::nearbyint(double(minutes) * steps);
    if (rounded >= 60 * steps) {
        degrees += 1;
        rounded -= 60 * steps;
    }
    std::snprintf(out, size, format, double(degrees), rounded / steps, h.letter);
}
#pragma GCC diagnostic pop

}  // namespace

float parse_nmea_latitude(const char* text, const char* hemisphere) {
    float latitude = parse_packed_degrees(text);
    return hemisphere[0] == 'S' ? -latitude : latitude;
}

float parse_nmea_longitude(const char* text, const char* hemisphere) {
    float longitude = parse_packed_degrees(text);
    return hemisphere[0] == 'W' ? float(360.0L - longitude) : longitude;
}

double nmea_signed_degrees(const char* text, const char* hemisphere) {
    long double packed = read_decimal(text);
    long double degrees = std::floor(double(packed / 100));
    long double value = degrees + (packed - degrees * 100) / 60;
    return double(hemisphere[0] == 'S' || hemisphere[0] == 'W' ? -value : value);
}

void format_latitude(char* out, size_t size, float latitude, CoordinateForm form) {
    format_degrees_minutes(out, size, latitude_format(form), form, split_latitude(latitude));
}

void format_longitude(char* out, size_t size, float longitude, CoordinateForm form) {
    format_degrees_minutes(out, size, longitude_format(form), form, split_longitude(longitude));
}

void format_log_latitude(char* out, float latitude) {
    format_latitude(out, LOG_COORDINATE_SIZE, latitude, CoordinateForm::log);
}

void format_log_longitude(char* out, float longitude) {
    format_longitude(out, LOG_COORDINATE_SIZE, longitude, CoordinateForm::log);
}
