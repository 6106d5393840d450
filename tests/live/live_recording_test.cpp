// The recording screen with its live navigation, run headless in this process:
// a capture with RMC and AIS paced by the fake clock, keys from a script, the
// bell counted, the overlays' pictures read from screenshots and their texts
// from the lists of dump-overlays.
#include "live/live_recording.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "live_picture.h"
#include "platform/beeper.h"
#include "platform/overlay.h"
#include "tests/support/chart_views.h"
#include "tests/track/track_run.h"
#include "track/record_track.h"

namespace {

using live_test::CHART_AREA;
using live_test::Picture;
using Texts = std::vector<std::string>;
using platform::palette::LIGHT_BLUE;
using platform::palette::LIGHT_GREEN;
using platform::palette::LIGHT_RED;
using platform::palette::YELLOW;

class LiveRecordingRun : public track_test::RecordingRun {
protected:
    // Records with the default name and interval: the script begins with the two Enters.
    int record(const std::string& script) {
        track_test::set_clock();
        screen.script(script);
        ais::LiveRecording companion(live, instruments, chart, alarms);
        RecordingContext run = context();
        run.companion = &companion;
        run.alarms = &alarms;
        int beeps = platform::beep_count();
        record_track(run);
        return platform::beep_count() - beeps;
    }
    Picture shot(const std::string& name) const { return Picture(ws.dir() / name); }
    Texts texts(const std::string& name) const { return test_support::read_overlay_texts(ws.dir() / name); }
    bool overlays_empty() const {
        std::vector<uint8_t> screen(platform::SCREEN_WIDTH * platform::SCREEN_HEIGHT, 0xEE);
        platform::composite_overlays(screen.data());
        return std::all_of(screen.begin(), screen.end(), [](uint8_t p) { return p == 0xEE; });
    }

    ais::LiveNavigation live;
    alarms::AlarmList alarms;
    instruments::InstrumentStore instruments;
};

// The target of tests/live/data/encounter.nmea crosses 2 miles ahead (seconds 6
// to 18), comes head-on from second 20, and is last heard at second 30.
TEST_F(LiveRecordingRun, ATargetAppearsTurnsDangerousRingsOnceIsAcknowledgedAndGoesWhenSilent) {
    std::string error;
    ASSERT_TRUE(set_gps_source(port, std::string("file:") + LIVE_TEST_DATA + "/encounter.nmea", error)) << error;
    int beeps = record("key ENTER\nkey ENTER\n"
                       "wait 15\nscreenshot DIR/crossing.png\ndump-overlays DIR/crossing.txt\n"
                       "wait 10\nscreenshot DIR/dangerous.png\ndump-overlays DIR/dangerous.txt\nwait 5\n"
                       "key X\nwait 1\nscreenshot DIR/acknowledged.png\ndump-overlays DIR/acknowledged.txt\n"
                       "wait 40\nscreenshot DIR/lost.png\n"
                       "wait 360\nscreenshot DIR/silent.png\nkey ESC\n");
    Picture crossing = shot("crossing.png");
    EXPECT_GT(crossing.count(LIGHT_GREEN, CHART_AREA), 10);
    EXPECT_EQ(crossing.count(LIGHT_RED, CHART_AREA), 0);
    EXPECT_GT(crossing.count(YELLOW, CHART_AREA), 20); // the own ship, filled
    EXPECT_EQ(texts("crossing.txt"), Texts{});
    Picture dangerous = shot("dangerous.png");
    EXPECT_EQ(dangerous.count(LIGHT_GREEN, CHART_AREA), 0);
    EXPECT_GT(dangerous.count(LIGHT_RED, CHART_AREA), 10);
    EXPECT_EQ(texts("dangerous.txt"), Texts{"alarms 168 0 *** SEA BREEZE  CPA 0.00M  TCPA 5.9min ***"});
    Picture acknowledged = shot("acknowledged.png");
    EXPECT_GT(acknowledged.count(LIGHT_RED, CHART_AREA), 10); // still dangerous, no longer warned of
    EXPECT_EQ(texts("acknowledged.txt"), Texts{});
    // Silent for 40 s, three reports missed: hollow, still red and reckoned on.
    int filled = acknowledged.count(LIGHT_RED, CHART_AREA);
    int hollow = shot("lost.png").count(LIGHT_RED, CHART_AREA);
    EXPECT_GT(hollow, 10);
    EXPECT_LT(hollow, filled - 20);
    Picture silent = shot("silent.png");
    EXPECT_EQ(silent.count(LIGHT_RED, CHART_AREA) + silent.count(LIGHT_GREEN, CHART_AREA), 0);
    EXPECT_EQ(silent.count(YELLOW, CHART_AREA), 0); // the last fix is long past: grey
    // Once for the one target, at the moment it turned dangerous, never again.
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(overlays_empty());
    EXPECT_EQ(live.targets.targets.size(), 1u); // the aid is heard for 12 minutes
}

TEST_F(LiveRecordingRun, ASecondReceiverGivesTheTargetsAndIsClosedWhenTheRecordingEnds) {
    track_test::Capture gps; // RMC only
    gps.fix(3522.50, 13950.00, 30);
    gps.use(ws, port);
    // The encounter's RMC sentences come from this receiver too: they are not used.
    std::string error;
    ASSERT_TRUE(ais::choose_ais_source(live.receiver, std::string("file:") + LIVE_TEST_DATA + "/encounter.nmea", error));
    int beeps = record("key ENTER\nkey ENTER\nwait 15\nscreenshot DIR/crossing.png\nwait 10\nkey ESC\n");
    EXPECT_GT(shot("crossing.png").count(LIGHT_GREEN, CHART_AREA), 10);
    EXPECT_EQ(beeps, 1); // head-on at second 20
    EXPECT_FALSE(live.receiver.port.open);
    ASSERT_NE(find_target(live.targets, 431000123), nullptr);
    EXPECT_STREQ(find_target(live.targets, 431000123)->name, "SEA BREEZE");
}

// The own ship is drawn at the latest fix the filter took: a jump it rejects
// is not shown, nor measured from.
TEST_F(LiveRecordingRun, TheOwnShipStandsAtTheLatestFixTakenNotAtAJump) {
    track_test::Capture c;
    c.fix(3522.50, 13950.00, 12);
    c.fix(3527.50, 13950.00, 1); // 5 miles north: rejected
    c.fix(3522.50, 13950.00, 5);
    c.use(ws, port);
    record("key ENTER\nkey ENTER\nwait 12.5\nscreenshot DIR/jump.png\nkey ESC\n");
    Picture jump = shot("jump.png");
    auto around = [&](double lat_minutes) {
        int x = lon_to_x(chart, float(139 + 50.0 / 60)), y = lat_to_y(chart, float(35 + lat_minutes / 60));
        return jump.count(YELLOW, {x - 10, y - 10, x + 10, y + 10});
    };
    EXPECT_GT(around(22.50), 20);
    EXPECT_EQ(around(27.50), 0);
}

// Ten fixes a block, one renewal each, from 35 22.50 N 139 50.00 E; metres north.
void anchor_blocks(track_test::Capture& c, double metres_north, int blocks) {
    for (int i = 0; i < blocks; ++i) c.fix(3522.50 + metres_north / 1852, 13950.00, 10);
}

TEST_F(LiveRecordingRun, AnchorWatchRingsOnlyAfterTheGracePeriodOutsideAndUntilAKey) {
    track_test::Capture c;
    anchor_blocks(c, 0, 2);   // renewals at 9 and 19; the anchor goes down at 12 (50 m)
    anchor_blocks(c, 90, 1);  // 29: one renewal outside ...
    anchor_blocks(c, 0, 4);   // 39 ... 69: back inside, the countdown is over
    anchor_blocks(c, 90, 8);  // 79 ... 149: dragged; alarm at 119, more than 30 s after 79
    c.use(ws, port);
    // Half a mile across, so that the 50 m circle is some 20 pixels wide.
    chart = test_support::view_around(139.50f, 35.2250f, 0.5f);
    int beeps = record("key ENTER\nkey ENTER\nwait 12\nkey A\ndump-overlays DIR/prompt.txt\nkey ENTER\n"
                       "wait 20\nscreenshot DIR/stray.png\ndump-overlays DIR/stray.txt\n"
                       "wait 80\ndump-overlays DIR/counting.txt\n"
                       "wait 12\nscreenshot DIR/dragging.png\ndump-overlays DIR/dragging.txt\nwait 4\n"
                       "key X\nwait 10\ndump-overlays DIR/acknowledged.txt\nkey ESC\n");
    EXPECT_EQ(live.anchor.state, AnchorState::alarm);
    ASSERT_EQ(alarms.standing.size(), 1u);
    EXPECT_TRUE(alarms.standing[0].acknowledged);
    EXPECT_FLOAT_EQ(live.anchor.radius_m, 50.0f);
    EXPECT_EQ(texts("prompt.txt"), Texts{"own_ship 0 448  Anchor radius (m) = _"});
    EXPECT_GT(shot("stray.png").count(LIGHT_BLUE, CHART_AREA), 8); // the circle
    // Beside the circle, away from the ship north of it: the distance the alarm
    // judges and the bearing back to the anchor (floats hold the longitudes to a
    // metre or two: 181, not 180).
    const Texts outside = {"own_ship 416 223 92m 181ﾟ"};
    EXPECT_EQ(texts("stray.txt"), outside);
    EXPECT_EQ(texts("counting.txt"), outside);
    EXPECT_GT(shot("dragging.png").count(LIGHT_RED, CHART_AREA), 8); // the circle turns red
    const Texts dragging = {"own_ship 416 223 92m 181ﾟ",
                            "alarms 168 0 *** ANCHOR DRAGGING: 92m from the anchor (50m) ***"};
    EXPECT_EQ(texts("dragging.txt"), dragging);
    EXPECT_EQ(texts("acknowledged.txt"), dragging); // still outside
    // Once a second from the alarm at 119 to the key at 128, then never.
    EXPECT_EQ(beeps, 9);
}

// On a coastal chart a pixel is 157 m: the 50 m circle is drawn 6 pixels round,
// and its readout is worked by hand. The ship lies 0.10' south and 0.15' west of
// the anchor: 185.2 m south, 0.15 x 1852 x cos 35 22.5' = 226.5 m west, so the
// anchor is 292.6 m away, bearing atan(226.5 / 185.2) = 050.7 true (within a
// float's metre or two of longitude).
TEST_F(LiveRecordingRun, OnACoastalChartTheAnchorCircleKeepsSixPixelsAndReadsDistanceAndBearing) {
    track_test::Capture c;
    anchor_blocks(c, 0, 2); // the anchor goes down at 12 s
    for (int i = 0; i < 3; ++i) c.fix(3522.40, 13949.85, 10);
    c.use(ws, port);
    chart = test_support::region_view(2);
    record("key ENTER\nkey ENTER\nwait 12\nkey A\nkey ENTER\nwait 20\n"
           "screenshot DIR/anchor.png\ndump-overlays DIR/anchor.txt\nkey ESC\n");
    const Texts shown = texts("anchor.txt");
    ASSERT_EQ(shown.size(), 1u);
    int x = 0, y = 0, metres = 0, bearing = 0;
    ASSERT_EQ(std::sscanf(shown[0].c_str(), "own_ship %d %d %dm %d", &x, &y, &metres, &bearing), 4) << shown[0];
    EXPECT_NEAR(metres, 293, 2) << shown[0];
    EXPECT_NEAR(bearing, 51, 1) << shown[0];
    EXPECT_EQ(shown[0].substr(shown[0].size() - 3), "ﾟ");
    // The circle: 6 pixels north and east of the anchor (the ship, south-west,
    // stands over the rest), and the readout 4 pixels right of it, on its row.
    const int cx = lon_to_x(chart, float(139 + 50.0 / 60)), cy = lat_to_y(chart, float(35 + 22.5 / 60));
    EXPECT_EQ(x, cx + 6 + 4);
    EXPECT_EQ(y, cy - 8);
    Picture picture = shot("anchor.png");
    auto blue = [&](int px, int py) { return picture.count(LIGHT_BLUE, {px, py, px, py}) == 1; };
    EXPECT_TRUE(blue(cx, cy - 6));
    EXPECT_TRUE(blue(cx + 6, cy));
    for (int r : {4, 5, 7, 8}) {
        EXPECT_FALSE(blue(cx, cy - r)) << r;
        EXPECT_FALSE(blue(cx + r, cy)) << r;
    }
}

// tests/live/data/instruments.nmea: every instrument each second but the depth
// (until second 29), the speed through the water (every other second) and the
// water temperature (every tenth).
TEST_F(LiveRecordingRun, TheInstrumentPanelShowsTheCurrentValuesBlanksTheSilentAndSwitchesWithTheList) {
    std::string error;
    ASSERT_TRUE(set_gps_source(port, std::string("file:") + LIVE_TEST_DATA + "/instruments.nmea", error)) << error;
    record("key ENTER\nkey ENTER\nwait 12\nkey I\nwait 1\ndump-overlays DIR/panel.txt\n"
           "wait 19\ndump-overlays DIR/sounding.txt\nwait 1\ndump-overlays DIR/silent.txt\n"
           "key T\nwait 1\ndump-overlays DIR/list.txt\nkey I\nwait 1\ndump-overlays DIR/back.txt\n"
           "key I\nwait 1\ndump-overlays DIR/none.txt\nkey ESC\n");
    EXPECT_EQ(texts("panel.txt"), (Texts{"instruments 0 0  Instruments",
                                         "instruments 0 16  Depth m     surface",
                                         "instruments 8 32  12.8",
                                         "instruments 0 80  SOG kt",
                                         "instruments 8 96   6.0",
                                         "instruments 0 144  COG \xEF\xBE\x9FT",
                                         "instruments 8 160  000\xEF\xBE\x9F",
                                         "instruments 0 224  HDG  005\xEF\xBE\x9FT",
                                         "instruments 0 240  AW  45\xEF\xBE\x9FS 12.5kt",
                                         "instruments 0 256  TW  50\xEF\xBE\x9FP 12.1kt",
                                         "instruments 0 272  STW    5.4kt",
                                         "instruments 0 288  Water 18.5\xEF\xBE\x9F" "C     2s",
                                         "instruments 0 320  Fix DGPS  9 sat",
                                         "instruments 0 336  HDOP  0.8 3D"}));
    Texts sounding = texts("sounding.txt"), silent = texts("silent.txt");
    ASSERT_EQ(sounding.size(), 15u);
    EXPECT_EQ(sounding[2], "instruments 8 32  12.8") << "within three periods of the last sounding";
    EXPECT_EQ(sounding[3], "instruments 128 64   2s") << "its age beside it";
    ASSERT_EQ(silent.size(), 14u);
    EXPECT_EQ(silent[1], "instruments 0 16  Depth m");
    EXPECT_EQ(silent[2], "instruments 8 32  --.-") << "no old depth as if it were current";
    EXPECT_EQ(silent[4], "instruments 8 96   6.0");
    // T covers the panel with the list, I brings the instruments back, I again neither.
    Texts list = texts("list.txt");
    ASSERT_FALSE(list.empty());
    EXPECT_TRUE(std::none_of(list.begin(), list.end(), [](const std::string& t) { return t.starts_with("instruments"); }));
    EXPECT_EQ(list.front(), "targets 0 0  AIS targets     0");
    Texts back = texts("back.txt");
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(back.front(), "instruments 0 0  Instruments");
    EXPECT_TRUE(std::none_of(back.begin(), back.end(), [](const std::string& t) { return t.starts_with("targets"); }));
    EXPECT_EQ(texts("none.txt"), Texts{});
    EXPECT_TRUE(overlays_empty());
}

} // namespace
