// The recording screen run headless in this process: a GPS capture paced by the
// fake clock, the keys from a script, and the log file read back byte for byte.
#include "track/record_track.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/beeper.h"
#include "track/recording_prompts.h"
#include "track/track_writer.h"
#include "track_run.h"
#include "track_test_support.h"

namespace {

using track_test::Capture;
using track_test::ScreenDump;

// Where the fixes of the tests lie: 35 22.50 N 139 50.00 E, near the centre of
// the Tokyo Bay chart, and 0.06 minutes (miles) further north for each step.
constexpr double LAT_MINUTES = 3522.50;
constexpr double LON_MINUTES = 13950.00;
double lat_step(int n) { return LAT_MINUTES + 0.06 * n; }

// Ten fixes at each of the positions from first to last: one renewal each.
void blocks(Capture& c, int first, int last) {
    for (int n = first; n <= last; ++n) c.fix(lat_step(n), LON_MINUTES, 10);
}

class RecordTrack : public track_test::RecordingRun {
protected:
    // Records with the default name and interval unless the script starts otherwise.
    void record(const std::string& script, platform::LocalTime start = track_test::default_start(),
                alarms::AlarmList* alarms = nullptr, RecordingCompanion* companion = nullptr) {
        track_test::set_clock(start);
        screen.script(script);
        RecordingContext run = context();
        run.alarms = alarms;
        run.companion = companion;
        record_track(run);
    }
    std::string log(const std::string& name = "1240303") const { return ws.read("data/GPSLG/" + name); }
    ScreenDump dump(const std::string& name) const { return ScreenDump(screen.dump(name)); }
};

TEST_F(RecordTrack, FromStartToEscapeWithSilenceBetween) {
    Capture c;
    blocks(c, 0, 6);   // seconds 0-69: renewals at 9, 19 ... 69
    c.silence(130);    // 70-199: time-outs at 73, 77 ... 197
    blocks(c, 7, 12);  // 200-259
    c.use(ws, port);
    record("key ENTER\nkey ENTER\nwait 252\ndump DIR/end.txt\nkey ESC\n");
    // The first record is due 5 s after the start and needs ten fixes; the next
    // one 60 s after that at a renewal; no-fix records restart the schedule.
    EXPECT_EQ(log(),
              "12:00:09 3522.50,N 13950.00,E NONE NONE\r\n"
              "12:01:09 3522.86,N 13950.00,E 000.0 21.6\r\n"
              "12:02:05 NONE NONE NONE NONE\r\n"
              "12:03:05 NONE NONE NONE NONE\r\n"
              "12:04:09 3523.16,N 13950.00,E 000.0 06.0\r\n");
    auto screen = dump("end.txt");
    EXPECT_EQ(screen.header(), "***                    ［航跡記録］                    ***");
    EXPECT_EQ(screen.panel(2), " 12:04:11  now      ");
    EXPECT_EQ(screen.panel(3), " 12:04:09  Written  ");
    EXPECT_EQ(screen.panel(4), " 03:04:11  GPS      ");
    EXPECT_EQ(screen.panel(8), "│Position        │");
    EXPECT_EQ(screen.panel(10), "│  35ﾟ23.16'N    │");
    EXPECT_EQ(screen.panel(11), "│ 139ﾟ50.00'E    │");
    EXPECT_EQ(screen.panel(13), "│True Co. 000ﾟ   │");
    EXPECT_EQ(screen.panel(14), "│Magn.Co. 006ﾟ   │");
    EXPECT_EQ(screen.panel(16), "│Speed  06.0 kt  │");
    EXPECT_EQ(screen.panel(18), "│Trip    0.7 mile│");
    // Escape leaves the track on the chart and clears the texts.
    EXPECT_EQ(track_test::screen_row(1), "");
    EXPECT_EQ(track_test::panel_row(3), "");
}

TEST_F(RecordTrack, AfterInvalidFixesTheScheduleCatchesUpAtEachRenewal) {
    Capture c;
    blocks(c, 0, 0);  // record at 9, the next due at 65
    c.no_fix(150);    // 10-159: "N.A." only, no time-out, no record
    blocks(c, 1, 4);  // renewals at 169, 179, 189, 199
    c.use(ws, port);
    record("key ENTER\nkey ENTER\nwait 100\ndump DIR/invalid.txt\nwait 102\nkey ESC\n");
    std::string text = log();
    std::vector<std::string> times;
    for (size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) times.push_back(text.substr(at, 8));
    EXPECT_EQ(times, (std::vector<std::string>{"12:00:09", "12:02:49", "12:02:59", "12:03:09"}));
    auto screen = dump("invalid.txt");
    EXPECT_EQ(screen.panel(4), " 03:01:39  N.A.     ");
    EXPECT_EQ(screen.panel(3), " 12:00:09  Written  ");
}

TEST_F(RecordTrack, JumpsAreRejectedUntilTheSeventeenth) {
    Capture c;
    blocks(c, 0, 0);                              // renewed at 9
    c.fix(lat_step(0) + 1.0, LON_MINUTES, 27);   // a mile north: 16 rejected, the 17th (26) taken
    c.use(ws, port);
    // Interval 0: every renewal is written.
    record("key ENTER\ntype 0\nkey ENTER\nwait 15\ndump DIR/jumping.txt\nwait 22\ndump DIR/taken.txt\nkey ESC\n");
    auto jumping = dump("jumping.txt");
    EXPECT_EQ(jumping.panel(4), " 03:00:14  S.A.     ");
    EXPECT_EQ(jumping.panel(10), "│  35ﾟ22.50'N    │");
    auto taken = dump("taken.txt");
    EXPECT_EQ(taken.panel(10), "│  35ﾟ23.50'N    │");
    EXPECT_EQ(taken.panel(4), " 03:00:36  GPS      ");
    std::string text = log();
    // The averaged longitude lies a float step east of the one fix that was taken,
    // so the course of the leg due north comes out as 360.0.
    EXPECT_EQ(text.substr(0, 83),
              "12:00:09 3522.50,N 13950.00,E NONE NONE\r\n"
              "12:00:26 3523.50,N 13950.00,E 360.0 99.9\r\n");
    // Then the average of ten at the new place, accepted within the new jump limit.
    EXPECT_EQ(text.substr(83, 29), "12:00:36 3523.50,N 13950.00,E");
    EXPECT_EQ(text.size(), 83u + 42u);
}

// Which kinds of alarm the list holds at each pass of the recording's wait.
class AlarmWatcher final : public RecordingCompanion {
public:
    explicit AlarmWatcher(const alarms::AlarmList& list) : list_(list) {}
    void begin() override {}
    void end() override {}
    void take_fix(float, float, const RmcFields&) override {}
    void take_renewal(float, float) override {}
    void chart_redrawn() override {}
    void take_line(std::string_view) override {}
    bool take_key(int) override { return false; }
    bool poll() override {
        seconds_with_danger.push_back(alarms::find_alarm(list_, alarms::AlarmKind::danger) != nullptr);
        return false;
    }
    std::vector<bool> seconds_with_danger; // one a pass

private:
    const alarms::AlarmList& list_;
};

// The described warning and bell, with and without the alarm list; with it the
// danger alarm stands from the renewal inside to the one outside.
TEST_F(RecordTrack, InsideADangerCircleTheTitleWarnsAndTheBellRingsEveryPass) {
    for (bool listed : {false, true}) {
        Capture c;
        blocks(c, 0, 2); // renewals at 9 (outside), 19 (inside), 29 (outside)
        c.use(ws, port);
        dangers.count = 1;
        dangers.lat[0] = float(35 + 22.56 / 60);
        dangers.lon[0] = float(139 + 50.0 / 60);
        dangers.radius[0] = 0.03f / 60;
        alarms::AlarmList list;
        AlarmWatcher watcher(list);
        int beeps = platform::beep_count();
        record("key ENTER\nkey ENTER\nwait 25\ndump DIR/inside.txt\nwait 10\ndump DIR/outside.txt\nkey ESC\n",
               track_test::default_start(), listed ? &list : nullptr, &watcher);
        EXPECT_EQ(dump("inside.txt").header(), "*** ＤＡＮＧＥＲ　ＷＡＲＮＩＮＧ！　ＷＡＲＮＩＮＧ！   ***");
        EXPECT_EQ(dump("outside.txt").header(), "***                    ［航跡記録］                    ***");
        // One bell at the renewal inside, then one at each pass until the renewal outside (20 to 29).
        EXPECT_EQ(platform::beep_count() - beeps, 11) << listed;
        std::vector<bool>& passes = watcher.seconds_with_danger;
        size_t raised = std::find(passes.begin(), passes.end(), true) - passes.begin();
        size_t cleared = std::find(passes.begin() + ptrdiff_t(raised), passes.end(), false) - passes.begin();
        if (!listed) {
            EXPECT_EQ(raised, passes.size());
            continue;
        }
        EXPECT_LT(raised, cleared);
        EXPECT_EQ(std::find(passes.begin() + ptrdiff_t(cleared), passes.end(), true), passes.end())
            << "once, while inside";
        EXPECT_EQ(list.last_id, 1u);
        EXPECT_TRUE(list.standing.empty());
    }
}

TEST_F(RecordTrack, ASecondRecordingInTheRunContinuesTheTrip) {
    Capture first;
    blocks(first, 0, 0);
    first.use(ws, port, "first.nmea");
    record("key ENTER\nkey ENTER\nwait 12\nkey ESC\n");
    Capture second;
    blocks(second, 5, 5); // 0.3 miles further north, ten minutes later
    second.use(ws, port, "second.nmea");
    record("key ENTER\nkey ENTER\nwait 12\ndump DIR/second.txt\nkey ESC\n", {2024, 3, 3, 12, 10, 0});
    EXPECT_EQ(log(),
              "12:00:09 3522.50,N 13950.00,E NONE NONE\r\n"
              "12:10:09 3522.80,N 13950.00,E 000.0 01.8\r\n");
    EXPECT_EQ(dump("second.txt").panel(18), "│Trip    0.3 mile│");
}

TEST_F(RecordTrack, WithoutTheLogFolderTheRecordingGoesOnAndSaysNothingIsSaved) {
    std::filesystem::remove_all(ws.data() / "GPSLG");
    Capture c;
    blocks(c, 0, 0);
    c.use(ws, port);
    ::testing::internal::CaptureStderr();
    record("key ENTER\nkey ENTER\nwait 12\ndump DIR/unsaved.txt\nkey ESC\n");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot open the track log GPSLG\\1240303"),
              std::string::npos);
    auto screen = dump("unsaved.txt");
    EXPECT_EQ(screen.panel(3), " 12:00:09 Not saved ");
    EXPECT_EQ(screen.panel(21), " Log file not open  ");
    EXPECT_EQ(screen.panel(22), " Track is not saved ");
    EXPECT_EQ(screen.panel(10), "│  35ﾟ22.50'N    │");
}

TEST_F(RecordTrack, NamesThatLeaveTheLogFolderAreRefusedAndAskedAgain) {
    Capture c;
    c.use(ws, port);
    record("type ../x\nkey ENTER\ndump DIR/name.txt\ntype ABCDEFGHI\nkey ENTER\ntype -rf\nkey ENTER\n"
           "dump DIR/option.txt\ntype TRIP1\nkey ENTER\n"
           "type 547\nkey ENTER\ndump DIR/interval.txt\nkey ENTER\nkey ESC\n");
    auto name = dump("name.txt");
    EXPECT_EQ(name.panel(3), " NAME = 1240303     ");
    EXPECT_EQ(name.panel(5), " 使えない名前です   ");
    EXPECT_EQ(name.panel(6), " 英数字-_で8文字まで");
    // A shell command would take such a file for an option.
    auto option = dump("option.txt");
    EXPECT_EQ(option.panel(5), " 使えない名前です   ");
    EXPECT_EQ(option.panel(6), " 先頭の-は使えません");
    auto interval = dump("interval.txt");
    EXPECT_EQ(interval.panel(4), " 記録間隔(分)=1     ");
    EXPECT_EQ(interval.panel(5), " 使えない間隔です   ");
    EXPECT_EQ(interval.panel(6), " 546分まで          ");
    EXPECT_TRUE(std::filesystem::exists(ws.data() / "GPSLG" / "TRIP1"));
    EXPECT_EQ(log("TRIP1"), "");
    EXPECT_FALSE(std::filesystem::exists(ws.data() / "x"));
    EXPECT_FALSE(std::filesystem::exists(ws.dir() / "x"));
    EXPECT_FALSE(std::filesystem::exists(ws.data() / "GPSLG" / "ABCDEFGHI"));
    EXPECT_FALSE(std::filesystem::exists(ws.data() / "GPSLG" / "-rf"));
}

// The interval prompt alone: minutes in, seconds out, within 16 bits.
TEST_F(RecordTrack, IntervalsAreTakenInMinutesWithinSixteenBitsOfSeconds) {
    struct Case {
        const char* typed; // answers, one a line
        int16_t seconds;
    } cases[] = {
        {"\n", 60},          {"5\n", 300},          {"546\n", 32760},       {"-546\n", -32760},
        {"0\n", 0},          {"abc\n", 0},          {"547\n2\n", 120},      {"99999999999\n-547\n1\n", 60},
    };
    for (const Case& c : cases) {
        std::string script;
        std::string typed = c.typed;
        for (size_t at = 0, lf; (lf = typed.find('\n', at)) != std::string::npos; at = lf + 1) {
            if (lf > at) script += "type " + typed.substr(at, lf - at) + "\n";
            script += "key ENTER\n";
        }
        screen.script(script);
        EXPECT_EQ(ask_interval_s(), c.seconds) << c.typed;
    }
}

} // namespace
