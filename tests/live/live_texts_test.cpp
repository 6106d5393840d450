// What the live navigation writes: the target list's lines, the warnings, the
// anchor prompt, and the own ship's course and speed read from the RMC fields.
#include <gtest/gtest.h>

#include <cstring>

#include "live/alarm_lines.h"
#include "live/own_ship.h"
#include "live/radius_prompt.h"
#include "live/target_list.h"

namespace {

// The result keeps the address of t, not a copy, so the target must outlive it. The bearing is set
// beside the nested range, CPA and TCPA, and age_ms is left for the caller.
ais::TargetApproach approach(const AisTarget& t, bool known, float range, float bearing, float cpa, float tcpa) {
    ais::TargetApproach a;
    a.target = &t;
    a.known = known;
    a.approach.range_nm = range;
    a.approach.cpa_nm = cpa;
    a.approach.tcpa_min = tcpa;
    a.bearing = bearing;
    return a;
}

// Each line is 20 characters wide, so a field that grows must take its room from the blanks. Ages
// are cut, not rounded: 5999 ms shows 5s, and seconds last up to 99999 ms, after which 100000 ms
// shows 1m. A negative TCPA reads as past. An aid to navigation gets no CPA figures even when its
// approach is known.
TEST(TargetList, NameOrMmsiAndAgeThenRangeBearingSpeedThenCpaAndTcpa) {
    AisTarget named;
    std::strcpy(named.name, "SEA BREEZE");
    named.has_speed = true;
    named.speed = 10;
    AisTarget unnamed;
    unnamed.mmsi = 4310123;
    AisTarget aid;
    std::strcpy(aid.name, "DAIBA BUOY");
    aid.ais_class = AisClass::aid;
    // Copied to keep the speed; the name's 21 characters are cut to 15 so that the age still fits.
    AisTarget long_named = named;
    std::strcpy(long_named.name, "PACIFIC VENUS MARU NO");
    struct Case {
        const AisTarget& t;
        bool known;
        float tcpa;
        int64_t age_ms;
        std::vector<std::string> lines;
    } cases[] = {
        {named, true, 5.94f, 5999, {" SEA BREEZE       5s", "   1.99M 005\xDF 10.0kt", " CPA  0.05M   5.9min"}},
        {unnamed, true, -3, 99999, {" 004310123       99s", "   1.99M 005\xDF --.-kt", " CPA  0.05M    past "}},
        {named, false, 0, 100000, {" SEA BREEZE       1m", "  --.--M ---\xDF 10.0kt", " CPA  --.-M  --.-min"}},
        {aid, true, -3, 719999, {" DAIBA BUOY      11m", "   1.99M 005\xDF       ", " aid to navigation  "}},
        {long_named, true, 5.94f, 0, {" PACIFIC VENUS M  0s", "   1.99M 005\xDF 10.0kt", " CPA  0.05M   5.9min"}},
    };
    for (const Case& c : cases) {
        // 1.994 rounds to 1.99 and 4.6 to 005; with known false, dashes replace both.
        ais::TargetApproach a = approach(c.t, c.known, 1.994f, 4.6f, 0.05f, c.tcpa);
        a.age_ms = c.age_ms;
        EXPECT_EQ(ais::target_list_lines(a), c.lines);
    }
}

TEST(AlarmLines, WarningsInWords) {
    AisTarget t;
    t.mmsi = 431000123;
    EXPECT_EQ(ais::collision_warning_text(approach(t, true, 2, 0, 0.123f, 5.94f)),
              "*** 431000123  CPA 0.12M  TCPA 5.9min ***");
    // Nothing sets a radius here, so the expected 50m rests on the watch's initial values.
    AnchorWatch watch;
    EXPECT_EQ(ais::anchor_warning_text(watch, 83.4f),
              "*** ANCHOR DRAGGING: 83m from the anchor (50m) ***");
}

TEST(RadiusPrompt, DigitsBackspaceEnterAndEscape) {
    ais::RadiusPrompt p;
    ais::open_radius_prompt(p);
    EXPECT_EQ(ais::radius_prompt_key(p, 'x'), ais::PromptStep::editing);
    EXPECT_EQ(ais::prompt_radius_m(p), 50.0f); // nothing typed: the default
    // The backspace takes the 0 away, leaving 12; then 5 and 9 make 1259 and the last 9 is
    // dropped.
    for (int key : {int('1'), int('2'), int('0'), 0x08, int('5'), int('9'), int('9')}) ais::radius_prompt_key(p, key);
    EXPECT_EQ(p.digits, "1259"); // four digits at most
    EXPECT_EQ(ais::radius_prompt_key(p, 0x0D), ais::PromptStep::accepted);
    EXPECT_FALSE(p.open);
    EXPECT_EQ(ais::prompt_radius_m(p), 1259.0f);
    ais::open_radius_prompt(p);
    // Opening again must have cleared the 1259, or Enter would accept it here.
    ais::radius_prompt_key(p, '0');
    EXPECT_EQ(ais::radius_prompt_key(p, 0x0D), ais::PromptStep::editing); // no circle of 0 m
    EXPECT_EQ(ais::radius_prompt_key(p, 0x1B), ais::PromptStep::cancelled);
}

// A course of 360.0 counts as none, while a speed of 000.0 is a real one.
TEST(OwnShip, CourseAndSpeedOnlyWhenTheReceiverSentNumbers) {
    struct Case {
        const char* course;
        const char* speed;
        bool has_course, has_speed;
    } cases[] = {{"084.4", "022.4", true, true}, {"", "000.0", false, true}, {"360.0", "5", false, true},
                 {"A", "", false, false}};
    for (const Case& c : cases) {
        RmcFields f{};
        std::strcpy(f.course_text, c.course);
        std::strcpy(f.speed_text, c.speed);
        ais::OwnShip own = ais::own_ship_of_fix(35, 140, f, 1000);
        EXPECT_EQ(own.has_course, c.has_course) << c.course;
        EXPECT_EQ(own.has_speed, c.has_speed) << c.speed;
        // The fix is stamped 1000 ms, so an age of exactly 10000 ms is still fresh.
        EXPECT_FALSE(ais::own_ship_is_stale(own, 11000));
        EXPECT_TRUE(ais::own_ship_is_stale(own, 11001));
        // Without both the own ship lies still for the approaches.
        EXPECT_EQ(ais::own_motion(own, 1000).speed, c.has_course && c.has_speed ? 22.4f : 0.0f);
    }
}

} // namespace
