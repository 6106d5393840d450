// The alarm list: one entry for each cause while it stands, acknowledged by id or
// all at once; and what the top line and the bell make of it.
#include "alarms/alarm_list.h"

#include <gtest/gtest.h>

#include "alarms/alarm_announcer.h"
#include "alarms/alarm_kinds.h"
#include "platform/beeper.h"
#include "platform/overlay.h"
#include "platform/reset_for_test.h"

namespace {

using alarms::AlarmKind;
using alarms::AlarmList;

TEST(AlarmList, RaisedOnceRenewedInPlaceClearedAndRaisedAnewWithANewId) {
    AlarmList list;
    EXPECT_TRUE(alarms::raise_alarm(list, AlarmKind::collision, 431000123, "CPA 0.20M", 1000, 6.0f));
    EXPECT_TRUE(alarms::raise_alarm(list, AlarmKind::anchor, 0, "92m", 2000));
    ASSERT_EQ(list.standing.size(), 2u);
    uint32_t first = list.standing[0].id;
    EXPECT_NE(first, list.standing[1].id);
    EXPECT_TRUE(alarms::acknowledge_alarm(list, first));

    // Renewed: the same alarm, its time and acknowledgement kept; nothing new to tell.
    uint64_t revision = list.revision;
    EXPECT_FALSE(alarms::raise_alarm(list, AlarmKind::collision, 431000123, "CPA 0.20M", 5000, 6.0f));
    EXPECT_EQ(list.revision, revision) << "the same words: no change";
    EXPECT_FALSE(alarms::raise_alarm(list, AlarmKind::collision, 431000123, "CPA 0.10M", 5000, 5.0f));
    EXPECT_GT(list.revision, revision);
    const alarms::Alarm* a = alarms::find_alarm(list, AlarmKind::collision, 431000123);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->id, first);
    EXPECT_EQ(a->since_ms, 1000);
    EXPECT_EQ(a->text, "CPA 0.10M");
    EXPECT_TRUE(a->acknowledged);

    // Cleared and raised again: a new alarm, to be acknowledged again.
    alarms::clear_alarm(list, AlarmKind::collision, 431000123);
    EXPECT_EQ(alarms::find_alarm(list, AlarmKind::collision, 431000123), nullptr);
    EXPECT_FALSE(alarms::acknowledge_alarm(list, first)) << "an alarm that has gone";
    EXPECT_TRUE(alarms::raise_alarm(list, AlarmKind::collision, 431000123, "CPA 0.10M", 9000));
    a = alarms::find_alarm(list, AlarmKind::collision, 431000123);
    EXPECT_GT(a->id, first);
    EXPECT_FALSE(a->acknowledged);
    EXPECT_TRUE(alarms::any_unacknowledged(list));
    alarms::acknowledge_all_alarms(list);
    EXPECT_FALSE(alarms::any_unacknowledged(list));
    EXPECT_FALSE(alarms::acknowledge_alarm(list, 999));
}

TEST(AlarmList, ClearsOnlyTheKindAndSubjectsAsked) {
    AlarmList list;
    for (uint32_t mmsi : {1u, 2u, 3u}) alarms::raise_alarm(list, AlarmKind::collision, mmsi, "CPA", 0);
    alarms::raise_alarm(list, AlarmKind::arrival, 2, "B", 0);
    alarms::clear_alarms_if(list, AlarmKind::collision, [](uint32_t mmsi) { return mmsi != 2; });
    ASSERT_EQ(list.standing.size(), 2u);
    EXPECT_NE(alarms::find_alarm(list, AlarmKind::collision, 2), nullptr);
    EXPECT_NE(alarms::find_alarm(list, AlarmKind::arrival, 2), nullptr);
    alarms::clear_alarms(list, AlarmKind::arrival);
    EXPECT_EQ(list.standing.size(), 1u);
}

// Which alarm the top line names: the first kind that it shows (a MOB before the
// GPS lost, that before the anchor, the anchor before a target), of that kind
// the most urgent, then the first raised; an acknowledged target, MOB or GPS
// lost is not shown, an acknowledged anchor is (the ship is still outside); the
// danger circle and an arrival never (the screen words the one, the panel the other).
TEST(AlarmAnnouncer, TheTopLineShowsTheFirstKindStandingAndOfItTheMostUrgent) {
    struct Raised {
        AlarmKind kind;
        uint32_t subject;
        float urgency;
        bool acknowledged;
    };
    struct Case {
        const char* what;
        std::vector<Raised> raised;
        const char* shown; // "kind/subject", or "" for none
    } cases[] = {
        {"nothing", {}, ""},
        {"a target", {{AlarmKind::collision, 7, 5, false}}, "collision/7"},
        {"the sooner target",
         {{AlarmKind::collision, 7, 5, false}, {AlarmKind::collision, 8, 2, false}, {AlarmKind::collision, 9, 3, false}},
         "collision/8"},
        {"an acknowledged target", {{AlarmKind::collision, 7, 5, true}, {AlarmKind::collision, 8, 9, false}},
         "collision/8"},
        {"all acknowledged", {{AlarmKind::collision, 7, 5, true}}, ""},
        {"the anchor over a target", {{AlarmKind::collision, 7, 5, false}, {AlarmKind::anchor, 0, 0, false}},
         "anchor/0"},
        {"the acknowledged anchor", {{AlarmKind::anchor, 0, 0, true}, {AlarmKind::collision, 7, 5, false}}, "anchor/0"},
        {"danger and arrival", {{AlarmKind::danger, 0, 0, false}, {AlarmKind::arrival, 2, 0, false}}, ""},
        {"the GPS lost over the anchor", {{AlarmKind::anchor, 0, 0, false}, {AlarmKind::gps_lost, 0, 0, false}},
         "gps_lost/0"},
        {"the acknowledged GPS lost", {{AlarmKind::gps_lost, 0, 0, true}, {AlarmKind::anchor, 0, 0, false}},
         "anchor/0"},
        {"a MOB over everything",
         {{AlarmKind::gps_lost, 0, 0, false}, {AlarmKind::anchor, 0, 0, false}, {AlarmKind::mob, 972000001, 0, false}},
         "mob/972000001"},
        {"of two MOBs the first marked", {{AlarmKind::mob, 970000002, 0, false}, {AlarmKind::mob, 0, 0, false}},
         "mob/970000002"},
        {"the acknowledged MOB", {{AlarmKind::mob, 0, 0, true}, {AlarmKind::collision, 7, 5, false}}, "collision/7"},
    };
    for (const Case& c : cases) {
        AlarmList list;
        for (const Raised& r : c.raised) {
            alarms::raise_alarm(list, r.kind, r.subject, "x", 0, r.urgency);
            if (r.acknowledged) alarms::acknowledge_alarm(list, list.last_id);
        }
        const alarms::Alarm* a = alarms::top_line_alarm(list);
        std::string shown = a ? std::string(alarms::presentation(a->kind).name) + "/" + std::to_string(a->subject) : "";
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

class Announcing : public ::testing::Test {
protected:
    void SetUp() override { platform::reset_for_test(); }
    // The bells of one pass at now_ms.
    int pass(int64_t now_ms) {
        int before = platform::beep_count();
        alarms::announce_alarms(announcer, list, now_ms);
        return platform::beep_count() - before;
    }
    AlarmList list;
    alarms::AlarmAnnouncer announcer;
};

TEST_F(Announcing, OnceAtRaisingEverySecondUntilAcknowledgedNeverForTheScreensOwn) {
    alarms::raise_alarm(list, AlarmKind::danger, 0, "DANGER", 0);
    EXPECT_EQ(pass(0), 0) << "the recording screen rings the danger circle itself";
    alarms::raise_alarm(list, AlarmKind::collision, 1, "one", 100);
    alarms::raise_alarm(list, AlarmKind::arrival, 2, "two", 100);
    alarms::raise_alarm(list, AlarmKind::gps_lost, 0, "lost", 100);
    EXPECT_EQ(pass(100), 1) << "one bell for what is raised at once";
    EXPECT_EQ(pass(200), 0);
    EXPECT_EQ(pass(5000), 0) << "no second bell while they stand";

    alarms::raise_alarm(list, AlarmKind::anchor, 0, "dragging", 6000);
    alarms::raise_alarm(list, AlarmKind::mob, 0, "MOB", 6000);
    int rung = 0;
    for (int64_t t = 6000; t < 9000; t += 100) rung += pass(t);
    EXPECT_EQ(rung, 3) << "6, 7 and 8 s";
    alarms::acknowledge_all_alarms(list);
    for (int64_t t = 9000; t < 12000; t += 100) rung += pass(t);
    EXPECT_EQ(rung, 3) << "silent once acknowledged";
}

TEST_F(Announcing, TheTopLineIsDrawnOnChangeOverTheTitleAndGoesAtTheEnd) {
    pass(0);
    EXPECT_EQ(platform::overlay_text_lines(), "");
    alarms::raise_alarm(list, AlarmKind::collision, 1, "*** SEA BREEZE  CPA 0.00M  TCPA 5.9min ***", 0);
    pass(0);
    // Over the 58 columns of the title, so that none of it shows beside a short text.
    EXPECT_EQ(platform::overlay_text_lines(),
              "alarms 168 0 *** SEA BREEZE  CPA 0.00M  TCPA 5.9min ***                \n");
    alarms::acknowledge_all_alarms(list);
    pass(100);
    EXPECT_EQ(platform::overlay_text_lines(), "");
    alarms::raise_alarm(list, AlarmKind::anchor, 0, "*** ANCHOR ***", 200);
    pass(200);
    EXPECT_NE(platform::overlay_text_lines(), "");
    alarms::stop_announcing(announcer);
    EXPECT_EQ(platform::overlay_text_lines(), "");
}

} // namespace
