/*
 * Works out how near a target will pass and when, and whether that is a danger. motion_of_target
 * brings the last report forward to now, own_ship_frame prepares the own ship's velocity and
 * longitude scale for reuse over many targets, and closest_approach solves the relative motion of
 * the two. Both motions must be for the same moment, as no times are compared here.
 */
#include "ais/closest_approach.h"

#include <cmath>

#include "navmath/angles.h"
#include "navmath/course.h"

namespace {

struct Vector {
    long double east, north;
};

// Knots along a course as east and north components.
Vector velocity(float speed, float course_deg) {
    double course = double(course_deg * static_cast<long double>(DEG_TO_RAD));
    return {speed * (long double)std::sin(course), speed * (long double)std::cos(course)};
}

} // namespace

Motion reckoned(const Motion& m, int64_t elapsed_ms) {
    if (elapsed_ms <= 0 || m.speed == 0) return m;
    long double hours = elapsed_ms / 3600000.0L;
    Position p = position_ahead(m.lat, m.lon, m.course, float(m.speed * hours));
    return {p.lat, normalize_360(p.lon), m.speed, m.course};
}

std::optional<Motion> motion_of_target(const AisTarget& t, int64_t now_ms) {
    if (!t.has_position) return std::nullopt;
    bool moving = t.has_speed && t.has_course;
    // Both are zeroed unless both are known: the target table stores an unavailable speed as 102.3
    // knots, which must not be reckoned with.
    Motion reported{t.lat, t.lon, moving ? t.speed : 0.0f, moving ? t.course : 0.0f};
    return reckoned(reported, now_ms - t.reported_ms);
}

OwnShipFrame own_ship_frame(const Motion& own) {
    Vector v = velocity(own.speed, own.course);
    return {own.lat, own.lon, (long double)cos_latitude(own.lat), v.east, v.north};
}

Approach closest_approach(const OwnShipFrame& own, const Motion& target) {
    long double dlon = (long double)target.lon - own.lon;
    if (dlon > 180) dlon -= 360;
    if (dlon < -180) dlon += 360;
    Vector at{dlon * 60 * own.cos_lat, ((long double)target.lat - own.lat) * 60};
    Vector target_v = velocity(target.speed, target.course);
    Vector relative{target_v.east - own.east_kt, target_v.north - own.north_kt};
    long double speed_squared = relative.east * relative.east + relative.north * relative.north;
    Approach a;
    a.range_nm = float(std::sqrt(double(at.east * at.east + at.north * at.north)));
    // Guards the division below; tcpa_min keeps its default of 0.
    if (speed_squared < 1e-12L) {
        a.cpa_nm = a.range_nm;
        return a;
    }
    // The time at which the relative track is square to the line between the ships. A target 2
    // miles north closing at 10 knots gives -(2 * -10) / 100 = 0.2 hours: TCPA 12 minutes, CPA 0.
    long double hours = -(at.east * relative.east + at.north * relative.north) / speed_squared;
    long double east = at.east + relative.east * hours, north = at.north + relative.north * hours;
    a.cpa_nm = float(std::sqrt(double(east * east + north * north)));
    a.tcpa_min = float(hours * 60);
    return a;
}

Approach closest_approach(const Motion& own, const Motion& target) {
    return closest_approach(own_ship_frame(own), target);
}

bool is_dangerous(const Approach& approach, float own_speed_kt, int target_status, const CollisionLimits& limits) {
    if (own_speed_kt < limits.own_speed_kt) return false;
    if (target_status == AIS_STATUS_MOORED || target_status == AIS_STATUS_AT_ANCHOR) return false;
    // A target keeping pace has TCPA 0 and so passes the time test; inside the CPA limit it counts
    // as dangerous.
    return approach.cpa_nm < limits.cpa_nm && approach.tcpa_min >= 0 && approach.tcpa_min <= limits.tcpa_min;
}
