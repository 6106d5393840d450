/*
 * Feeds decoded AIS messages into the target table and checks what each target then holds and when
 * it leaves the table. Reports are merged by MMSI, with the raw integer fields converted to
 * degrees and knots on the way in. Two times are kept per target: last_heard_ms moves with every
 * message tested, while reported_ms belongs to the position and decides whether the target is
 * lost. Times are passed in as plain numbers, so each limit is tried exactly at its value and one
 * millisecond beyond.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ais/target_table.h"

namespace {

// The message holds raw AIS units: positions in 1/600000 degree, so the defaults are 35 N 139 E,
// and speed and course in tenths, so 123 is 12.3 knots and 456 is 45.6 degrees. Types 1 to 3 carry
// a navigation status, here 0; the others get AIS_STATUS_NONE.
AisMessage position_report(int type, uint32_t mmsi, int32_t lat = 35 * 600000, int32_t lon = 139 * 600000) {
    AisMessage m;
    m.type = type;
    m.mmsi = mmsi;
    m.has_position_report = true;
    m.status = type <= 3 ? 0 : AIS_STATUS_NONE;
    m.lat = lat;
    m.lon = lon;
    m.speed = 123;
    m.course = 456;
    m.heading = 46;
    return m;
}

AisMessage static_data(int type, uint32_t mmsi, const char* name) {
    AisMessage m;
    m.type = type;
    m.mmsi = mmsi;
    m.has_name = true;
    // The copy is not bounded, so a name passed in must fit m.name with its closing zero.
    std::strcpy(m.name, name);
    return m;
}

TEST(AisTargets, ReportsOfOneMmsiMakeOneTargetInTheProgramsUnits) {
    AisTargetTable table;
    update_targets(table, static_data(5, 1001, "SEA ENTERPRISE"), 1000);
    // South and west are negative: 30000 / 600000 is 0.05, giving -33.05 degrees, and 300000 /
    // 600000 is 0.5, giving -80.5. The table counts longitude from 0 to 360, so that becomes 360 -
    // 80.5 = 279.5.
    AisMessage report = position_report(1, 1001, -(33 * 600000 + 30000), -(80 * 600000 + 300000));
    update_targets(table, report, 2000);
    ASSERT_EQ(table.targets.size(), 1u);
    // The pointer is read again after the next update, so that update has to change this target in
    // place.
    const AisTarget* t = find_target(table, 1001);
    ASSERT_TRUE(t);
    EXPECT_STREQ(t->name, "SEA ENTERPRISE");
    EXPECT_EQ(t->ais_class, AisClass::a);
    EXPECT_TRUE(t->has_position);
    EXPECT_FLOAT_EQ(t->lat, -33.05f);
    EXPECT_FLOAT_EQ(t->lon, 279.5f); // 80°30'W
    EXPECT_FLOAT_EQ(t->speed, 12.3f);
    EXPECT_FLOAT_EQ(t->course, 45.6f);
    EXPECT_EQ(t->heading, 46);
    EXPECT_EQ(t->last_heard_ms, 2000);

    // Values not available leave the target without them.
    report.lat = AIS_LAT_UNAVAILABLE;
    report.speed = AIS_SPEED_UNAVAILABLE;
    report.course = AIS_COURSE_UNAVAILABLE;
    report.heading = AIS_HEADING_UNAVAILABLE;
    update_targets(table, report, 3000);
    EXPECT_TRUE(t->has_position); // the last known position stays
    EXPECT_FALSE(t->has_speed);
    EXPECT_FALSE(t->has_course);
    EXPECT_FALSE(t->has_heading);

    // The same report in an empty table makes a target without a position, so the position kept
    // above came from the earlier report.
    AisTargetTable fresh;
    update_targets(fresh, report, 0);
    EXPECT_FALSE(fresh.targets[0].has_position);
}

TEST(AisTargets, TheOwnShipIsNoTarget) {
    AisTargetTable table;
    AisMessage own = position_report(1, 1001);
    // It is this flag that keeps the report out, not the MMSI: 1001 makes a target in the test
    // above.
    own.own_ship = true;
    update_targets(table, own, 0);
    EXPECT_TRUE(table.targets.empty());
}

TEST(AisTargets, SilentTargetsGoAfterSixMinutesForClassAAndTwelveForClassB) {
    AisTargetTable table;
    // One target of each kind, all heard at 0: class A, class B, an aid to navigation (21) and a
    // ship known from a type 24 message alone. The first goes at the shorter limit; the other
    // three stay until the class B limit has passed.
    update_targets(table, position_report(1, 1, 0), 0);
    update_targets(table, position_report(18, 2), 0);
    update_targets(table, position_report(21, 3), 0);
    update_targets(table, static_data(24, 4, "MANI"), 0);
    remove_silent_targets(table, CLASS_A_SILENCE_MS);
    EXPECT_EQ(table.targets.size(), 4u);
    remove_silent_targets(table, CLASS_A_SILENCE_MS + 1);
    EXPECT_FALSE(find_target(table, 1));
    EXPECT_EQ(table.targets.size(), 3u);
    remove_silent_targets(table, CLASS_B_SILENCE_MS);
    EXPECT_EQ(table.targets.size(), 3u);
    remove_silent_targets(table, CLASS_B_SILENCE_MS + 1);
    EXPECT_TRUE(table.targets.empty());

    // A class B ship's static data keep it class B; its position reports decide.
    update_targets(table, position_report(18, 5), 0);
    // Type 5 is a class A message, yet it must not turn a target already known as class B; the
    // type 3 report below does.
    update_targets(table, static_data(5, 5, "X"), 0);
    EXPECT_EQ(find_target(table, 5)->ais_class, AisClass::b);
    update_targets(table, position_report(3, 5), 0);
    EXPECT_EQ(find_target(table, 5)->ais_class, AisClass::a);
}

TEST(AisTargets, APositionIsDatedByItsReportAlone) {
    AisTargetTable table;
    update_targets(table, position_report(1, 1), 1000);
    update_targets(table, static_data(5, 1, "TOKYO STAR"), 2000);
    // A position report whose latitude is unavailable: the target has been heard, but its position
    // is no newer. motion_of_target reckons on from reported_ms, so a new date on the old position
    // would lose the way made since.
    AisMessage blind = position_report(1, 1);
    blind.lat = AIS_LAT_UNAVAILABLE;
    update_targets(table, blind, 3000);
    EXPECT_EQ(find_target(table, 1)->reported_ms, 1000); // the position held is of 1000
    EXPECT_EQ(find_target(table, 1)->last_heard_ms, 3000);
    update_targets(table, position_report(1, 1), 4000);
    EXPECT_EQ(find_target(table, 1)->reported_ms, 4000);
}

// Three report intervals without a position and a target is lost.
TEST(AisTargets, LostAfterThreeMissedReportsOfItsClassAndState) {
    // The limits are three times 10 s, 30 s or 3 minutes: 30000, 90000 and 540000 ms. A status of
    // at anchor is not enough for the long limit when the ship reports 8 knots, and a class B
    // target without a speed is treated like a slow one.
    struct Case {
        const char* what;
        AisClass ais_class;
        int status;
        bool has_speed;
        float speed;
        int64_t lost_after_ms;
    } cases[] = {
        {"class A under way", AisClass::a, 0, true, 12, 30000},
        {"class A not moving, under way by its status", AisClass::a, 0, true, 0, 30000},
        {"class A at anchor", AisClass::a, AIS_STATUS_AT_ANCHOR, true, 0.5f, 540000},
        {"class A moored, no speed", AisClass::a, AIS_STATUS_MOORED, false, 0, 540000},
        {"class A at anchor by its status, at 8 knots", AisClass::a, AIS_STATUS_AT_ANCHOR, true, 8, 30000},
        {"class B at 5 knots", AisClass::b, AIS_STATUS_NONE, true, 5, 90000},
        {"class B at 2 knots", AisClass::b, AIS_STATUS_NONE, true, 2, 540000},
        {"class B, no speed", AisClass::b, AIS_STATUS_NONE, false, 0, 540000},
        {"aid", AisClass::aid, AIS_STATUS_NONE, false, 0, 540000},
    };
    for (const Case& c : cases) {
        AisTarget t;
        t.ais_class = c.ais_class;
        t.status = c.status;
        t.has_speed = c.has_speed;
        t.speed = c.speed;
        // A start other than 0 shows that the age is counted from the report and not from the
        // clock's zero.
        t.reported_ms = 7000;
        EXPECT_FALSE(target_is_lost(t, 7000 + c.lost_after_ms)) << c.what;
        EXPECT_TRUE(target_is_lost(t, 7000 + c.lost_after_ms + 1)) << c.what;
    }
}

TEST(AisTargets, AFullTableDropsTheTargetHeardLongestAgo) {
    AisTargetTable table;
    // Target n is heard at 10 + n, so target 1 is the oldest once the table is exactly full.
    for (uint32_t mmsi = 1; mmsi <= MAX_AIS_TARGETS; ++mmsi) update_targets(table, position_report(1, mmsi), 10 + mmsi);
    // Updating a known target in a full table must push nobody out. It leaves target 2 as the
    // oldest, and that one makes room for 5000.
    update_targets(table, position_report(1, 1), 100000); // heard again: now the newest
    update_targets(table, position_report(1, 5000), 100001);
    EXPECT_EQ(table.targets.size(), MAX_AIS_TARGETS);
    EXPECT_TRUE(find_target(table, 1));
    EXPECT_FALSE(find_target(table, 2));
    EXPECT_TRUE(find_target(table, 5000));
    for (uint32_t mmsi = 6000; mmsi < 6000 + 3 * MAX_AIS_TARGETS; ++mmsi)
        update_targets(table, position_report(1, mmsi), 200000 + mmsi);
    // Three times as many newcomers as there are places have replaced everything older, 5000
    // included, without the table growing.
    EXPECT_EQ(table.targets.size(), MAX_AIS_TARGETS);
    EXPECT_TRUE(find_target(table, 6000 + 3 * MAX_AIS_TARGETS - 1));
    EXPECT_FALSE(find_target(table, 5000));
}

} // namespace
