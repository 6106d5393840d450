#pragma once
// One line of a coast file, or one piece of a longer line, as the drawing uses it.

struct CoastRecord {
    float lat, lon; // decimal degrees; the longitude east, 0 to 360
    bool is_break;  // ends the current polyline (lat and lon are then not used)
};

// line is NUL-terminated and keeps its line terminator, as it was read.
CoastRecord read_coast_record(const char* line);
