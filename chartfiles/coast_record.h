#pragma once
// One line of a coast file, or one piece of a longer line, as the drawing uses it.
#include "chartfiles/packed_degrees.h"
#include "navmath/angles.h"

constexpr float BREAK_LATITUDE = 89.0f;

struct CoastRecord {
    float lat, lon; // decimal degrees; the longitude east, 0 to 360
    // Ends the current polyline (lat and lon are then not used).
    bool is_break() const { return lat > BREAK_LATITUDE; }
};

// line is NUL-terminated and keeps its line terminator, as it was read; the
// buffer holds at least PLAIN_LINE_REACH bytes (plain_coast_line.h).
CoastRecord read_coast_record(const char* line);

// The record of a line's two numbers, packed degrees and minutes as read.
inline CoastRecord packed_coast_record(double packed_lat, double packed_lon) {
    return {dmm_to_degrees(float(packed_lat)), east_longitude(dmm_to_degrees(float(packed_lon)))};
}
