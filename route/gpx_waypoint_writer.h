#pragma once
// A waypoint as a GPX 1.1 document with one <wpt>: its position, the moment it
// was marked and its name.
#include <cstdint>
#include <string>

#include "route/route.h"

// utc_ms: milliseconds since 1970, written to the second in UTC.
std::string gpx_from_waypoint(const Waypoint& point, int64_t utc_ms);
