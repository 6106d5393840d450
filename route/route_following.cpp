/*
 * Turns a position fix into steering values for one leg and moves a route on as its waypoints are
 * reached. steer_leg takes two sailings, origin to destination and vessel to destination, then
 * resolves the fix along and across the leg's line. follow_route calls it for the active leg and
 * again for the next one after an arrival. What must last between fixes is kept in the caller's
 * RouteProgress.
 */
#include "route/route_following.h"

#include <cmath>

#include "navmath/angles.h"
#include "navmath/mid_latitude_sailing.h"

namespace {

constexpr long double MAX_HOURS_TO_GO = 9999; // further than that is no arrival time

// Easterly variation is positive: true course 5 with variation 10 gives -5, which becomes 355.
float magnetic(float course_true, float variation) {
    return normalize_360(float((long double)course_true - variation));
}

// The component of a course-and-distance along and across a direction: positive
// across is to the right of it.
void components(LegCourse c, float direction, long double& along, long double& across) {
    double angle = double(((long double)c.course - direction) * (long double)DEG_TO_RAD);
    along = (long double)c.distance * std::cos(angle);
    across = (long double)c.distance * std::sin(angle);
}

// A leg's number and courses, before anything of the vessel.
LegSteering with_courses(int leg, LegCourse line, float variation) {
    LegSteering s;
    s.leg = leg;
    s.leg_course_true = normalize_360(line.course);
    s.leg_course_magnetic = magnetic(line.course, variation);
    return s;
}

} // namespace

LegSteering leg_courses(const Route& route, int leg, float variation) {
    const Waypoint& from = route.points[size_t(leg - 1)];
    const Waypoint& to = route.points[size_t(leg)];
    return with_courses(leg, mid_latitude_sailing(from.lat, from.lon, to.lat, to.lon), variation);
}

LegSteering steer_leg(const Route& route, int leg, const VesselFix& fix, float variation, float arrival_radius_nm) {
    const Waypoint& from = route.points[size_t(leg - 1)];
    const Waypoint& to = route.points[size_t(leg)];
    LegCourse line = mid_latitude_sailing(from.lat, from.lon, to.lat, to.lon);
    LegCourse ahead = mid_latitude_sailing(fix.lat, fix.lon, to.lat, to.lon);
    LegSteering s = with_courses(leg, line, variation);
    s.bearing_true = normalize_360(ahead.course);
    s.bearing_magnetic = magnetic(ahead.course, variation);
    s.distance_nm = ahead.distance;
    // The difference needs no wrapping because the cosine repeats every 360 degrees: course 350
    // against bearing 10 gives 340, so 10 knots close at about 9.4.
    double off_course = double(((long double)fix.course_true - s.bearing_true) * (long double)DEG_TO_RAD);
    s.closing_speed_kt = float((long double)fix.speed_kt * std::cos(off_course));
    s.in_arrival_circle = ahead.distance <= arrival_radius_nm;
    if (line.distance == 0) {
        s.perpendicular_passed = true;
        return s;
    }
    // Across from the leg's start; along from its end, where the perpendicular stands.
    long double along, across, beyond, unused;
    // On a leg due north, a fix 2 miles due east of the start gives across = 2 and so steer 'L'.
    // beyond stays negative until the vessel is level with the destination.
    components(mid_latitude_sailing(from.lat, from.lon, fix.lat, fix.lon), line.course, along, across);
    components(mid_latitude_sailing(to.lat, to.lon, fix.lat, fix.lon), line.course, beyond, unused);
    s.cross_track_nm = float(std::fabs(double(across)));
    s.steer = across > 0 ? 'L' : 'R';
    s.perpendicular_passed = beyond >= 0;
    return s;
}

FollowingStep follow_route(const Route& route, RouteProgress& progress, const VesselFix& fix, float variation,
                           float arrival_radius_nm) {
    FollowingStep step;
    // Leg 0 would pass the size test and make steer_leg index before the first point, so the lower
    // bound is tested as well.
    if (progress.leg < 1 || size_t(progress.leg) >= route.points.size()) progress.ended = true;
    if (progress.ended) {
        step.ended = true;
        return step;
    }
    step.steering = steer_leg(route, progress.leg, fix, variation, arrival_radius_nm);
    step.arrived = waypoint_reached(step.steering);
    if (!step.arrived) return step;
    // The last leg is numbered points - 1: with 3 points, leg 2 ends the route.
    if (size_t(progress.leg) + 1 == route.points.size()) {
        progress.ended = step.ended = true;
        return step;
    }
    ++progress.leg;
    step.next = steer_leg(route, progress.leg, fix, variation, arrival_radius_nm);
    return step;
}

std::optional<int64_t> seconds_to_go(float distance_nm, float speed_kt) {
    // The negated comparison also turns away a NaN speed, as the one below does a NaN time.
    if (!(speed_kt > 0)) return std::nullopt;
    long double hours = (long double)distance_nm / speed_kt;
    if (!(hours <= MAX_HOURS_TO_GO)) return std::nullopt;
    // 10 miles at 4 knots take 2.5 hours, so 9000 seconds.
    return int64_t(std::llround(double(hours * 3600.0L)));
}
