// The GPS lost alarm on the recording screen, run headless in this process with
// the live navigation beside it: the receiver's sentences paced by the fake
// clock, the top line read from dump-overlays and the bell counted.
#include "live/receiver_watch.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "live/live_recording.h"
#include "platform/beeper.h"
#include "tests/track/track_run.h"
#include "track/record_track.h"
#include "track/recording_companions.h"

namespace {

using Texts = std::vector<std::string>;

class ReceiverWatchRun : public track_test::RecordingRun {
protected:
    // Records with the default name and interval; the bells rung.
    int record(const std::string& steps) {
        track_test::set_clock();
        screen.script("key ENTER\nkey ENTER\n" + steps + "key ESC\n");
        ais::LiveRecording live_recording(live, instruments, chart, alarms);
        live::ReceiverWatch watch(alarms, clock, instruments);
        RecordingCompanions companions;
        companions.add(live_recording);
        companions.add(watch);
        RecordingContext run = context();
        run.companion = &companions;
        run.alarms = &alarms;
        run.clock = &clock;
        int beeps = platform::beep_count();
        record_track(run);
        return platform::beep_count() - beeps;
    }
    Texts texts(const std::string& name) const {
        return test_support::read_overlay_texts(ws.dir() / name, "alarms");
    }

    ais::LiveNavigation live;
    alarms::AlarmList alarms;
    track::RecordClock clock;
    instruments::InstrumentStore instruments;
};

// A fix early in each second from 12:00:00 to 12:00:14, then nothing but other
// sentences (the reader times out) for 20 s, fixes again from 12:00:35 to
// 12:00:44, then sentences without a fix.
TEST_F(ReceiverWatchRun, LostTenSecondsAfterTheLastFixSaysSinceWhenRingsOnceAndClearsAtTheNextFix) {
    track_test::Capture c;
    c.fix(3522.50, 13950.00, 15);
    c.silence(20);
    c.fix(3522.50, 13950.00, 10);
    c.no_fix(15);
    c.use(ws, port);
    int beeps = record("wait 24\ndump-overlays DIR/before.txt\nwait 2\ndump-overlays DIR/lost.txt\n"
                       "wait 3\nkey X\ndump-overlays DIR/acknowledged.txt\nwait 8\ndump-overlays DIR/back.txt\n"
                       "wait 21\ndump-overlays DIR/again.txt\n");
    EXPECT_EQ(texts("before.txt"), Texts{});
    EXPECT_EQ(texts("lost.txt"), Texts{"alarms 168 0 *** GPS LOST since 12:00:14 ***"});
    EXPECT_EQ(texts("acknowledged.txt"), Texts{});
    EXPECT_EQ(texts("back.txt"), Texts{});
    EXPECT_EQ(texts("again.txt"), Texts{"alarms 168 0 *** GPS LOST since 12:00:44 ***"});
    EXPECT_EQ(beeps, 2) << "once for each loss";
    EXPECT_EQ(alarms.standing.size(), 0u) << "the recording's end clears it";
}

TEST_F(ReceiverWatchRun, WithoutAnyFixItSaysSinceTheRecordingBegan) {
    track_test::Capture c;
    c.no_fix(15);
    c.use(ws, port);
    int beeps = record("wait 9\ndump-overlays DIR/waiting.txt\nwait 2\ndump-overlays DIR/none.txt\n");
    EXPECT_EQ(texts("waiting.txt"), Texts{});
    EXPECT_EQ(texts("none.txt"), Texts{"alarms 168 0 *** NO GPS FIX since 12:00:00 ***"});
    EXPECT_EQ(beeps, 1);
}

// A receiver that gives ZDA before its first fix (the machine's clock two
// hours behind): the record clock takes it from the store at once.
TEST_F(ReceiverWatchRun, AZdaSentenceGivesTheRecordClockTheReceiversTimeBeforeAnyFix) {
    clock.follows_receiver = true;
    track_test::Capture c;
    for (int s = 0; s < 10; ++s) {
        char zda[48];
        std::snprintf(zda, sizeof zda, "GPZDA,0500%02d.00,03,03,2024,00,00", s);
        c.no_fix(1, gps_test::nmea(zda));
    }
    c.use(ws, port);
    record("wait 5\n");
    ASSERT_TRUE(clock.receiver_ahead_ms.has_value());
    int64_t seconds = track::record_clock_seconds(clock, platform::clock_now_ms());
    EXPECT_NEAR(double(seconds), 1709442000.0 + 4, 1) << "2024-03-03T05:00:00Z and four seconds on";
}

} // namespace
