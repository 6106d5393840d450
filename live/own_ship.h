#pragma once
// The own ship as the recording screen shows it: the latest fix with its course
// and speed over ground, drawn pointed along the course with a 6-minute vector.
#include <cstdint>

#include "ais/closest_approach.h"
#include "chartview/chart_view.h"
#include "gps/nmea_reader.h"
#include "platform/overlay.h"

namespace ais {

// A position older than this is not shown as current.
constexpr int64_t OWN_SHIP_STALE_MS = 10000;
constexpr float VECTOR_HOURS = 0.1f; // 6 minutes

struct OwnShip {
    bool has_fix = false;
    float lat = 0, lon = 0;
    double exact_lat = 0, exact_lon = 0; // the receiver's digits, west negative (for other programs)
    bool has_course = false, has_speed = false;
    float course = 0, speed = 0; // degrees true, knots
    int64_t fix_ms = 0;
};

// A valid fix and its fields; a course or speed that is no number (or a course
// of 360 or more) is not known.
OwnShip own_ship_of_fix(float lat, float lon, const RmcFields& fields, int64_t now_ms);

bool own_ship_is_stale(const OwnShip& own, int64_t now_ms);

// For the approaches at now_ms: reckoned from the fix while it is current (the
// targets are reckoned to the same moment), at the fix once it is stale; without
// a known speed and course the own ship lies still.
Motion own_motion(const OwnShip& own, int64_t now_ms);

// Filled when current, hollow and grey when stale; a plain circle without a course.
void draw_own_ship(platform::OverlayPlane& plane, const chartview::ChartView& chart, const OwnShip& own,
                   int64_t now_ms);

} // namespace ais
