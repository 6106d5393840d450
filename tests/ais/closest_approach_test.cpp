#include <gtest/gtest.h>

#include "ais/ais_message.h"
#include "ais/closest_approach.h"

namespace {

// Positions given as nautical miles east and north of the own ship at 60°N 10°E,
// where a minute of longitude is half a mile (cos 60° = 1/2).
constexpr float OWN_LAT = 60.0f, OWN_LON = 10.0f;
Motion at(float east_nm, float north_nm, float speed, float course) {
    return {OWN_LAT + north_nm / 60, OWN_LON + east_nm / 30, speed, course};
}
const Motion OWN_NORTH_10{OWN_LAT, OWN_LON, 10, 0};

TEST(ClosestApproach, EncountersWorkedByHand) {
    struct Case {
        const char* encounter;
        Motion own, target;
        float cpa_nm, tcpa_min, range_nm;
        bool dangerous;
    } cases[] = {
        // Closing at 20 kt from 2 M: they meet in 6 minutes.
        {"head-on", OWN_NORTH_10, at(0, 2, 10, 180), 0, 6, 2, true},
        // Relative motion (-10, -10) kt from (2, 1) M: 0.15 h later at (0.5, -0.5) M.
        {"crossing from starboard", OWN_NORTH_10, at(2, 1, 10, 270), 0.7071f, 9, 2.2361f, false},
        // Relative motion (0, -5) kt from (0.3, 0.5) M: 0.1 h later abeam at 0.3 M.
        {"overtaking", OWN_NORTH_10, at(0.3f, 0.5f, 5, 0), 0.3f, 6, 0.5831f, true},
        // Opening at 20 kt: the closest point, 0 M, was 3 minutes ago.
        {"diverging", OWN_NORTH_10, at(0, -1, 10, 180), 0, -3, 1, false},
        // A target lying still 0.2 M off the track 1 M ahead, passed in 6 minutes.
        {"target standing still", OWN_NORTH_10, at(0.2f, 1, 0, 0), 0.2f, 6, 1.0198f, true},
        // Crossing 0.1 M ahead of a ship lying still in 10 minutes; no alarm below 0.5 kt.
        {"own ship standing still", Motion{OWN_LAT, OWN_LON, 0, 0}, at(1, 0.1f, 6, 270), 0.1f, 10, 1.005f, false},
        // Same course and speed: the distance never changes.
        {"in company", OWN_NORTH_10, at(0.3f, 0, 10, 0), 0.3f, 0, 0.3f, true},
        {"in company, apart", OWN_NORTH_10, at(1, 0, 10, 0), 1, 0, 1, false},
        // Head-on but 20 minutes away: beyond the 12-minute limit.
        {"head-on, far", OWN_NORTH_10, at(0, 6.6667f, 10, 180), 0, 20, 6.6667f, false},
    };
    for (const Case& c : cases) {
        Approach a = closest_approach(c.own, c.target);
        EXPECT_NEAR(a.cpa_nm, c.cpa_nm, 0.002) << c.encounter;
        EXPECT_NEAR(a.tcpa_min, c.tcpa_min, 0.02) << c.encounter;
        EXPECT_NEAR(a.range_nm, c.range_nm, 0.002) << c.encounter;
        EXPECT_EQ(is_dangerous(a, c.own.speed, 0, CollisionLimits{}), c.dangerous) << c.encounter;
    }
}

TEST(ClosestApproach, ThePairAcrossTheZeroMeridianIsTakenTheShortWay) {
    Motion own{0, 359.99f, 10, 90}, target{0, 0.01f, 10, 270};
    Approach a = closest_approach(own, target);
    EXPECT_NEAR(a.range_nm, 1.2f, 0.002);
    EXPECT_NEAR(a.tcpa_min, 3.6f, 0.02);
    Approach back = closest_approach(target, own);
    EXPECT_NEAR(back.range_nm, 1.2f, 0.002);
}

TEST(ClosestApproach, ATargetsMotionAsFarAsItIsKnown) {
    AisTarget t;
    t.lat = 35.5f;
    t.lon = 139.75f;
    t.speed = 12.3f;
    t.course = 45.6f;
    t.reported_ms = 5000;
    EXPECT_FALSE(motion_of_target(t, 5000)); // no position yet
    t.has_position = t.has_speed = t.has_course = true;
    auto m = motion_of_target(t, 5000);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->lat, 35.5f);
    EXPECT_EQ(m->lon, 139.75f);
    EXPECT_EQ(m->speed, 12.3f);
    EXPECT_EQ(m->course, 45.6f);
    t.has_course = false;
    EXPECT_EQ(motion_of_target(t, 5000)->speed, 0.0f);
    t.has_course = true;
    t.has_speed = false;
    EXPECT_EQ(motion_of_target(t, 5000)->speed, 0.0f);
}

// A target moves on from its last report along its course at its speed. At 60 N
// a mile east is 1/30 degree of longitude (cos 60 = 1/2), a mile north 1/60 degree.
TEST(DeadReckoning, FromTheLastReportWorkedByHand) {
    struct Case {
        const char* what;
        float lon, speed, course;
        bool has_motion;
        int64_t elapsed_ms;
        float lat_after, lon_after;
    } cases[] = {
        // 12 kn for 5 minutes: 1 mile north, 60 + 1/60.
        {"north", 10, 12, 0, true, 300000, 60.016667f, 10},
        // 12 kn for 5 minutes: 1 mile east, 10 + 1/30.
        {"east", 10, 12, 90, true, 300000, 60, 10.033333f},
        // 10 kn for 6 minutes south-west: 0.7071 mile south (0.011785 degree) and
        // west (0.023570 degree).
        {"south-west", 10, 10, 225, true, 360000, 59.988215f, 9.976430f},
        // 6 kn for 30 s: 0.05 mile south, 0.000833 degree.
        {"half a minute", 10, 6, 180, true, 30000, 59.999167f, 10},
        // 12 kn east for 5 minutes from 359.99: 360.023333, which is 0.023333 E.
        {"across the 0/360 line", 359.99f, 12, 90, true, 300000, 60, 0.023333f},
        {"no speed or course sent", 10, 12, 90, false, 300000, 60, 10},
        {"a report from the future (a clock set back)", 10, 12, 90, true, -60000, 60, 10},
    };
    for (const Case& c : cases) {
        AisTarget t;
        t.has_position = true;
        t.has_speed = t.has_course = c.has_motion;
        t.lat = 60;
        t.lon = c.lon;
        t.speed = c.speed;
        t.course = c.course;
        t.reported_ms = 1000000;
        std::optional<Motion> m = motion_of_target(t, t.reported_ms + c.elapsed_ms);
        ASSERT_TRUE(m) << c.what;
        EXPECT_NEAR(m->lat, c.lat_after, 4e-6) << c.what; // a float's step at 60
        EXPECT_NEAR(m->lon, c.lon_after, 4e-5) << c.what; // and near 360
    }
}

TEST(CollisionRule, LimitsSpeedAndStatus) {
    Approach close{0.3f, 5, 1};
    CollisionLimits limits;
    EXPECT_TRUE(is_dangerous(close, 6, AIS_STATUS_NONE, limits));
    EXPECT_FALSE(is_dangerous(close, 0.49f, 0, limits));          // own ship lying still
    EXPECT_TRUE(is_dangerous(close, 0.5f, 0, limits));
    EXPECT_FALSE(is_dangerous(close, 6, AIS_STATUS_MOORED, limits));
    EXPECT_FALSE(is_dangerous(close, 6, AIS_STATUS_AT_ANCHOR, limits));
    EXPECT_TRUE(is_dangerous(close, 6, 7, limits));               // engaged in fishing
    EXPECT_FALSE(is_dangerous({0.5f, 5, 1}, 6, 0, limits));       // CPA under the limit only
    EXPECT_TRUE(is_dangerous({0.3f, 12, 1}, 6, 0, limits));       // TCPA up to the limit
    EXPECT_FALSE(is_dangerous({0.3f, 12.01f, 1}, 6, 0, limits));
    EXPECT_FALSE(is_dangerous({0.3f, -0.01f, 1}, 6, 0, limits));
    CollisionLimits wide{1.0f, 30.0f, 0.5f};
    EXPECT_TRUE(is_dangerous({0.7f, 20, 3}, 6, 0, wide));
    EXPECT_FALSE(is_dangerous({0.7f, 20, 3}, 6, 0, limits));
}

} // namespace
