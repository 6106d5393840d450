#pragma once
// Closest point of approach between the own ship and a target, both held on their
// present course and speed over ground, on a plane tangent at the own ship (good
// over the few miles where it matters). Positions in degrees, longitudes east
// from 0 to 360 (a pair across the 0/360 line is taken the short way round);
// speeds in knots, courses in degrees true.
#include <cstdint>
#include <optional>

#include "ais/target_table.h"

struct Motion {
    float lat = 0, lon = 0;
    float speed = 0;   // knots
    float course = 0;  // degrees true
};

// Dead reckoning: where the vessel is elapsed_ms after it was at m's position,
// held on its course and speed (never backwards in time).
Motion reckoned(const Motion& m, int64_t elapsed_ms);

// A target's motion at now_ms, reckoned from its last reported position; nothing
// without a position. A target that sends no speed or no course is taken as
// lying still: its CPA is that of passing its position.
std::optional<Motion> motion_of_target(const AisTarget& target, int64_t now_ms);

struct Approach {
    float cpa_nm = 0;     // distance at the closest point
    float tcpa_min = 0;   // minutes until it; negative once it is past
    float range_nm = 0;   // distance now
};

// The own ship's share of every approach, worked out once per own-ship update.
struct OwnShipFrame {
    float lat = 0, lon = 0;
    long double cos_lat = 1;            // nautical miles per minute of longitude
    long double east_kt = 0, north_kt = 0;
};
OwnShipFrame own_ship_frame(const Motion& own);

// With no relative motion the distance never changes: the closest point is now
// (TCPA 0) at the present range.
Approach closest_approach(const OwnShipFrame& own, const Motion& target);
Approach closest_approach(const Motion& own, const Motion& target);

struct CollisionLimits {
    float cpa_nm = 0.5f;
    float tcpa_min = 12.0f;
    float own_speed_kt = 0.5f;  // below it the own ship is taken to lie still: no alarm
};

// Dangerous: the closest point nearer than the CPA limit and still to come within
// the TCPA limit, while the own ship makes way and the target is neither moored
// nor at anchor (by its navigation status; AIS_STATUS_NONE for classes without).
bool is_dangerous(const Approach& approach, float own_speed_kt, int target_status, const CollisionLimits& limits);
