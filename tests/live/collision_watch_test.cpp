// The CPA/TCPA alarm over a sequence of measurements, reported to the alarm
// list: when the bell rings, what the top line warns of, and what an
// acknowledgement silences.
#include "live/collision_watch.h"

#include <gtest/gtest.h>

#include <cstring>

#include "alarms/alarm_announcer.h"
#include "live/live_alarms.h"
#include "platform/beeper.h"
#include "platform/reset_for_test.h"

namespace {

// Own ship at 35 N 140 E running north at 10 knots.
ais::OwnShip own_ship(float speed = 10) {
    ais::OwnShip own;
    own.has_fix = own.has_course = own.has_speed = true;
    own.lat = 35;
    own.lon = 140;
    own.speed = speed;
    return own;
}

AisTarget target(uint32_t mmsi, float miles_north, float speed, float course, int status = 0) {
    AisTarget t;
    t.mmsi = mmsi;
    t.has_position = t.has_speed = t.has_course = true;
    t.lat = 35 + miles_north / 60;
    t.lon = 140;
    t.speed = speed;
    t.course = course;
    t.status = status;
    return t;
}

struct Watch {
    Watch() { platform::reset_for_test(); }
    AisTargetTable table;
    alarms::AlarmList alarms;
    alarms::AlarmAnnouncer announcer;
    std::vector<ais::TargetApproach> approaches;
    ais::OwnShip own = own_ship();

    // True when the bell rang.
    bool measure(int64_t now_ms = 0) {
        ais::measure_approaches(table, own, CollisionLimits{}, now_ms, approaches);
        ais::report_collision_alarms(alarms, approaches, now_ms);
        int beeps = platform::beep_count();
        alarms::announce_alarms(announcer, alarms, now_ms);
        return platform::beep_count() > beeps;
    }
    uint32_t warned() const {
        const alarms::Alarm* w = alarms::top_line_alarm(alarms);
        return w ? w->subject : 0;
    }
};

TEST(CollisionAlarm, RingsOncePerTargetWarnsUntilAcknowledgedAndForgetsATargetOutOfDanger) {
    Watch w;
    w.table.targets = {target(1, 2, 10, 180), target(2, 1, 0, 0, AIS_STATUS_MOORED), target(3, 3, 5, 90)};
    EXPECT_TRUE(w.measure());  // 1 head-on: CPA 0 in 6 minutes
    EXPECT_EQ(w.warned(), 1u);
    EXPECT_FALSE(w.measure()); // still dangerous: no second bell
    EXPECT_EQ(w.approaches[0].target->mmsi, 2u); // nearest first
    EXPECT_FALSE(w.approaches[0].dangerous);     // moored, right ahead: shown, never sounded
    EXPECT_TRUE(w.approaches[0].close);
    alarms::acknowledge_all_alarms(w.alarms);
    EXPECT_FALSE(w.measure());
    EXPECT_EQ(w.warned(), 0u);
    // A second target turns dangerous: it rings and is warned of; the first stays quiet.
    w.table.targets[2] = target(3, 3, 10, 180);
    EXPECT_TRUE(w.measure());
    EXPECT_EQ(w.warned(), 3u);
    alarms::acknowledge_all_alarms(w.alarms);
    // The first turns away and back: a new approach, a new alarm.
    w.table.targets[0].course = 90;
    EXPECT_FALSE(w.measure());
    w.table.targets[0].course = 180;
    EXPECT_TRUE(w.measure());
    EXPECT_EQ(w.warned(), 1u);
}

TEST(CollisionAlarm, NoneWithoutWayOnTheOwnShipOrWithoutAFix) {
    Watch w;
    w.table.targets = {target(1, 2, 10, 180)};
    w.own = own_ship(0.4f);
    EXPECT_FALSE(w.measure());
    EXPECT_TRUE(w.approaches[0].close); // still shown in red
    w.own = ais::OwnShip{};
    EXPECT_FALSE(w.measure());
    ASSERT_EQ(w.approaches.size(), 1u);
    EXPECT_FALSE(w.approaches[0].known);
}

TEST(CollisionAlarm, AnAidIsNeverDangerousAndATargetWithoutPositionIsNotListed) {
    Watch w;
    AisTarget aid = target(1, 0.1f, 0, 0);
    aid.ais_class = AisClass::aid;
    AisTarget unplaced = target(2, 1, 10, 180);
    unplaced.has_position = false;
    w.table.targets = {aid, unplaced};
    EXPECT_FALSE(w.measure());
    ASSERT_EQ(w.approaches.size(), 1u);
    EXPECT_EQ(w.approaches[0].target->mmsi, 1u);
}

// TOKYO STAR, class A, 2 miles north at 12 knots heading south, then silent: it
// closes by dead reckoning (0.2 mile a minute), and it is lost after 30 s.
TEST(CollisionWatch, ASilentTargetClosesByDeadReckoningAndIsLostAfterThreeMissedReports) {
    Watch w;
    w.own = own_ship(0); // lying still at its fix, renewed at each measure
    w.table.targets = {target(1, 2, 12, 180)};
    struct Moment {
        int64_t now_ms;
        float range, tcpa;
        bool lost;
    } moments[] = {
        {0, 2, 10, false},
        {30000, 1.9f, 9.5f, false},       // the third report due, not yet missed
        {30001, 1.9f, 9.5f, true},
        {300000, 1, 5, true},             // 5 minutes: 1 mile on
    };
    for (const Moment& m : moments) {
        w.own.fix_ms = m.now_ms;
        w.measure(m.now_ms);
        ASSERT_EQ(w.approaches.size(), 1u);
        const ais::TargetApproach& a = w.approaches[0];
        EXPECT_NEAR(a.approach.range_nm, m.range, 1e-3) << m.now_ms;
        EXPECT_NEAR(a.approach.tcpa_min, m.tcpa, 1e-2) << m.now_ms;
        EXPECT_NEAR(a.approach.cpa_nm, 0, 1e-3) << m.now_ms;
        EXPECT_NEAR(a.lat, 35 + m.range / 60, 4e-6) << m.now_ms; // drawn where it is measured
        EXPECT_EQ(a.lon, 140.0f);
        EXPECT_EQ(a.age_ms, m.now_ms);
        EXPECT_EQ(a.lost, m.lost) << m.now_ms;
    }
}

// The own ship too is measured where it is now, from its latest fix while that is
// current: 10 knots for 9 s is 0.025 mile; a stale fix stays where it was.
TEST(CollisionWatch, TheOwnShipIsReckonedFromItsLatestFixWhileItIsCurrent) {
    Watch w;
    w.table.targets = {target(1, 2, 0, 0)};
    w.own.fix_ms = 1000;
    w.measure(10000);
    EXPECT_NEAR(w.approaches[0].approach.range_nm, 1.975f, 1e-3);
    EXPECT_NEAR(w.approaches[0].approach.tcpa_min, 11.85f, 1e-2);
    w.measure(11001); // more than 10 s: stale
    EXPECT_NEAR(w.approaches[0].approach.range_nm, 2.0f, 1e-3);
}

} // namespace
