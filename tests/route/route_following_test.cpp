// Route following around a leg: the side to steer, the cross-track error, the
// bearing and distance to the waypoint, arrival by the circle or the
// perpendicular, and the change of leg, against values worked by hand.
#include "route/route_following.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float VARIATION = -6.0f; // west, as in Japanese waters
constexpr float MIN = 1.0f / 60;

// Ten miles due north from 35N 139E, then about 9.8 miles due east.
Route two_legs() {
    return Route{"north and east", {{"A", 35.0f, 139.0f}, {"B", 35.0f + 10 * MIN, 139.0f}, {"C", 35.0f + 10 * MIN, 139.2f}}};
}

VesselFix at(float lat, float lon) { return VesselFix{lat, lon, 0.0f, 6.0f}; }

TEST(RouteFollowing, PositionsAroundALeg) {
    struct Case {
        const char* what;
        float lat, lon;
        float cross_track;
        char steer;
        float bearing_magnetic, distance;
        bool in_circle, passed;
    } cases[] = {
        {"on the line, halfway", 35.0f + 5 * MIN, 139.0f, 0.0f, 'R', 6.0f, 5.0f, false, false},
        {"a mile east: right of the line", 35.0f + 5 * MIN, 139.0f + MIN, 0.8187f, 'L', 356.71f, 5.0665f, false, false},
        {"a mile west: left of the line", 35.0f + 5 * MIN, 139.0f - MIN, 0.8187f, 'R', 15.29f, 5.0665f, false, false},
        {"before the start, on the line", 34.95f, 139.0f, 0.0f, 'R', 6.0f, 13.0f, false, false},
        {"inside the arrival circle", 35.0f + 9.95f * MIN, 139.0f, 0.0f, 'R', 6.0f, 0.05f, true, false},
        {"abeam the waypoint, well east", 35.16f, 139.05f, 2.4551f, 'L', 285.26f, 2.4849f, false, false},
        {"past the end, well east", 35.0f + 10.5f * MIN, 139.05f, 2.4548f, 'L', 264.48f, 2.5028f, false, true},
    };
    Route r = two_legs();
    for (const Case& c : cases) {
        LegSteering s = steer_leg(r, 1, at(c.lat, c.lon), VARIATION, DEFAULT_ARRIVAL_RADIUS_NM);
        EXPECT_NEAR(s.cross_track_nm, c.cross_track, 1e-3) << c.what;
        EXPECT_EQ(s.steer, c.steer) << c.what;
        EXPECT_NEAR(s.bearing_magnetic, c.bearing_magnetic, 0.01) << c.what;
        EXPECT_NEAR(s.distance_nm, c.distance, 1e-3) << c.what;
        EXPECT_EQ(s.in_arrival_circle, c.in_circle) << c.what;
        EXPECT_EQ(s.perpendicular_passed, c.passed) << c.what;
        EXPECT_EQ(waypoint_reached(s), c.in_circle || c.passed) << c.what;
        EXPECT_NEAR(s.leg_course_magnetic, 6.0f, 1e-4) << c.what;
    }
}

// Both rules hold at their equality. Every figure is exact in binary: a fix
// 2^-7 degree south of B is 0.46875 mile from it (dlat times 60, the leg due
// north so that the cosine is 1); a fix on B is 0 mile along the leg from it,
// the one place the perpendicular is met exactly (abeam, cos 90 is not 0).
TEST(RouteFollowing, TheCircleAndThePerpendicularIncludeTheirBoundary) {
    constexpr float STEP = 0.0078125f; // 2^-7 degree
    Route r{"due north", {{"A", 35.0f, 139.0f}, {"B", 35.5f, 139.0f}}};
    struct Case {
        const char* what;
        float lat, radius;
        bool in_circle, passed;
    } cases[] = {
        {"on the circle", 35.5f - STEP, 0.46875f, true, false},
        {"just outside it", 35.5f - STEP, std::nextafter(0.46875f, 0.0f), false, false},
        {"on the waypoint, no circle", 35.5f, 0.0f, true, true},
        {"beyond the perpendicular", 35.5f + STEP, 0.1f, false, true},
    };
    for (const Case& c : cases) {
        LegSteering s = steer_leg(r, 1, at(c.lat, 139.0f), VARIATION, c.radius);
        EXPECT_EQ(s.in_arrival_circle, c.in_circle) << c.what << " " << s.distance_nm;
        EXPECT_EQ(s.perpendicular_passed, c.passed) << c.what;
    }
}

TEST(RouteFollowing, TheSideToSteerOnADiagonalLegAndTheSpeedMadeGood) {
    // North-east from 35N 139E: a point north-west of the line is left of it.
    Route r{"", {{"", 35.0f, 139.0f}, {"", 35.1f, 139.1f}}};
    LegSteering left = steer_leg(r, 1, VesselFix{35.06f, 139.04f, 90.0f, 5.0f}, 0.0f, 0.1f);
    LegSteering right = steer_leg(r, 1, VesselFix{35.04f, 139.06f, 0.0f, 5.0f}, 0.0f, 0.1f);
    EXPECT_EQ(left.steer, 'R');
    EXPECT_EQ(right.steer, 'L');
    EXPECT_NEAR(left.cross_track_nm, right.cross_track_nm, 0.01);
    EXPECT_GT(left.cross_track_nm, 0.5f);
    // Heading east with the waypoint to the north-east: part of the speed closes it.
    EXPECT_NEAR(left.closing_speed_kt, 5.0f * std::cos((90.0f - left.bearing_true) * 3.14159265f / 180), 1e-3);
    EXPECT_GT(left.closing_speed_kt, 0.0f);
    EXPECT_LT(left.closing_speed_kt, 5.0f);
}

TEST(RouteFollowing, AtTheLegChangeEachLegSteersItsOwnSide) {
    // Just north-east of B: right of the northbound leg, left of the eastbound one.
    Route r = two_legs();
    RouteProgress progress;
    VesselFix near_b = at(35.0f + 10.03f * MIN, 139.0f + 0.061f * MIN);
    FollowingStep step = follow_route(r, progress, near_b, VARIATION, DEFAULT_ARRIVAL_RADIUS_NM);
    EXPECT_TRUE(step.arrived);
    EXPECT_FALSE(step.ended);
    EXPECT_EQ(step.steering.leg, 1);
    EXPECT_EQ(step.steering.steer, 'L');
    EXPECT_TRUE(step.steering.in_arrival_circle);
    ASSERT_TRUE(step.next.has_value());
    EXPECT_EQ(step.next->leg, 2);
    EXPECT_EQ(step.next->steer, 'R');
    EXPECT_NEAR(step.next->cross_track_nm, 0.03f, 1e-3);
    EXPECT_NEAR(step.next->leg_course_magnetic, 96.0f, 1e-4);
    EXPECT_FALSE(waypoint_reached(*step.next));
    EXPECT_EQ(progress.leg, 2);
    // The next renewal at the same place steers on leg 2 and arrives nowhere.
    FollowingStep again = follow_route(r, progress, near_b, VARIATION, DEFAULT_ARRIVAL_RADIUS_NM);
    EXPECT_FALSE(again.arrived);
    EXPECT_EQ(again.steering.leg, 2);
}

TEST(RouteFollowing, AVoyageAlongTheRouteArrivesAdvancesAndEnds) {
    Route r = two_legs();
    RouteProgress progress;
    struct Expect {
        float lat, lon;
        int leg; // active after the renewal
        bool arrived, ended;
    } voyage[] = {
        {35.0f + 2 * MIN, 139.0f, 1, false, false},
        {35.0f + 9.92f * MIN, 139.0f, 2, true, false}, // the circle around B
        {35.0f + 10 * MIN, 139.1f, 2, false, false},
        {35.0f + 10.2f * MIN, 139.21f, 2, true, true}, // past C's perpendicular, outside its circle
        {35.0f + 10 * MIN, 139.3f, 2, false, true},    // and nothing more
    };
    for (const Expect& e : voyage) {
        FollowingStep step = follow_route(r, progress, at(e.lat, e.lon), VARIATION, DEFAULT_ARRIVAL_RADIUS_NM);
        EXPECT_EQ(step.arrived, e.arrived) << e.lat << " " << e.lon;
        EXPECT_EQ(step.ended, e.ended) << e.lat << " " << e.lon;
        EXPECT_EQ(progress.leg, e.leg) << e.lat << " " << e.lon;
        EXPECT_FALSE(step.next.has_value() && e.ended);
    }
}

TEST(RouteFollowing, ALegOfNoLengthIsPassedAtOnceAndAShortRouteHasEnded) {
    Route r{"", {{"", 35.0f, 139.0f}, {"", 35.0f, 139.0f}, {"", 35.1f, 139.0f}}};
    RouteProgress progress;
    FollowingStep step = follow_route(r, progress, at(34.9f, 139.0f), VARIATION, DEFAULT_ARRIVAL_RADIUS_NM);
    EXPECT_TRUE(step.arrived);
    EXPECT_EQ(step.steering.cross_track_nm, 0.0f);
    ASSERT_TRUE(step.next.has_value());
    EXPECT_EQ(progress.leg, 2);

    Route single{"", {{"", 35.0f, 139.0f}}};
    RouteProgress none;
    EXPECT_TRUE(follow_route(single, none, at(35, 139), VARIATION, 0.1f).ended);
    EXPECT_TRUE(none.ended);
}

TEST(RouteFollowing, SecondsToGoAtTheSpeedOverGround) {
    EXPECT_EQ(seconds_to_go(5.0f, 6.0f), 3000);
    EXPECT_EQ(seconds_to_go(0.05f, 6.0f), 30);
    EXPECT_EQ(seconds_to_go(1.0f, 0.0f), std::nullopt);
    EXPECT_EQ(seconds_to_go(1.0f, -0.1f), std::nullopt);
    EXPECT_EQ(seconds_to_go(10000.0f, 0.5f), std::nullopt); // 20000 hours
    EXPECT_EQ(seconds_to_go(9999.0f, 1.0f), 9999 * 3600);
}

} // namespace
