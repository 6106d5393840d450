#pragma once
// Following a route leg by leg: where the vessel stands to the active leg, when
// its waypoint is reached, and the next leg. Courses and distances are the voyage
// planner's (mid-latitude sailing), so the bearing to a waypoint agrees with the
// course the planner showed for the leg. Leg i runs from point i - 1 to point i.
#include <cstdint>
#include <optional>

#include "route/route.h"

constexpr float DEFAULT_ARRIVAL_RADIUS_NM = 0.1f;

// One renewed position with the course and speed over ground it came with.
struct VesselFix {
    float lat = 0, lon = 0;
    float course_true = 0; // degrees
    float speed_kt = 0;
};

struct LegSteering {
    int leg = 1;
    float leg_course_true = 0;  // origin to destination, 0 to 360
    float leg_course_magnetic = 0;
    float bearing_true = 0;     // vessel to destination, 0 to 360
    float bearing_magnetic = 0; // the same less the variation, as the planner shows courses
    float distance_nm = 0;      // vessel to destination
    float cross_track_nm = 0;   // distance off the leg's line, never negative
    char steer = 'R';           // 'L' or 'R': the side to steer to get back on the line
    float closing_speed_kt = 0; // speed made good towards the destination (negative: away)
    bool in_arrival_circle = false;
    bool perpendicular_passed = false; // beyond the line through the destination square to the leg
};

// Leg `leg` alone, without a position: its number and courses, the rest as a
// LegSteering starts.
LegSteering leg_courses(const Route& route, int leg, float variation);

// The vessel against leg `leg` (1 to points - 1). A leg whose two ends are the
// same point has no line: it counts as passed at once, with no cross-track error.
LegSteering steer_leg(const Route& route, int leg, const VesselFix& fix, float variation, float arrival_radius_nm);

inline bool waypoint_reached(const LegSteering& s) { return s.in_arrival_circle || s.perpendicular_passed; }

// Which leg is active; a route with fewer than two points (or a leg it does not
// have) has ended before it began.
struct RouteProgress {
    int leg = 1;
    bool ended = false;
};

struct FollowingStep {
    LegSteering steering;            // the leg active at this fix
    bool arrived = false;            // its waypoint was reached at this fix
    std::optional<LegSteering> next; // the leg that began then, from the same fix
    bool ended = false;              // the waypoint reached was the route's last
};

// One renewal: steers on the active leg and, when its waypoint is reached, makes
// the next leg active (one leg a renewal, so each arrival is told once). Nothing
// happens once the route has ended.
FollowingStep follow_route(const Route& route, RouteProgress& progress, const VesselFix& fix, float variation,
                           float arrival_radius_nm);

// Seconds to go at the speed over ground, rounded; none when the vessel does not
// move, or would take more than 9999 hours.
std::optional<int64_t> seconds_to_go(float distance_nm, float speed_kt);
