// The MOB on the recording screen as the program runs it, in this process on a
// session of its own: M marks where the boat is at the moment of the press,
// the files reach the disk at once (watched through the disk seam, on the fake
// clock), the readout follows the boat, the mark becomes the route's target
// once the boat is off it, and M again asks before the mark is cancelled and
// the route followed before comes back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/chart_drawing.h"
#include "app/nav_session.h"
#include "app/recording_screen.h"
#include "platform/beeper.h"
#include "platform/clock.h"
#include "platform/disk_seam.h"
#include "screen/text_screen.h"
#include "tests/ais/payload_builder.h"
#include "tests/gps/nmea_test_text.h"
#include "tests/track/track_run.h"
#include "tests/track/track_test_support.h"

namespace {

using Texts = std::vector<std::string>;

// 24 knots north from 35 16.80 N 139 45.00 E (0.4 minute of latitude a
// minute), one fix early in each second, but for a silence of 8 s from 20 s.
std::string sailing_north(int seconds, const std::string& also = "") {
    std::string bytes;
    for (int s = 0; s < seconds; ++s) {
        char body[96];
        if (s >= 20 && s < 28) std::snprintf(body, sizeof body, "GPGSV,1,1,00");
        else
            std::snprintf(body, sizeof body, "GPRMC,0300%02d,A,%.4f,N,13945.0000,E,24.0,000.0,030324,,,A", s % 60,
                          3516.80 + 0.4 / 60 * s);
        std::string sentence = gps_test::nmea(body) + also;
        bytes += sentence + std::string(480 - sentence.size(), ' ');
    }
    return bytes;
}

struct Recorded {
    std::vector<Texts> texts;        // DIR/texts_N.txt, N from 0
    std::vector<int64_t> mob_writes; // the program's clock at each write of the MOB's files
    std::string mob_log, mob_gpx;    // of a MOB marked at 26 s
    int beeps = 0;
};

// Records with the default name and interval, taking the steps meanwhile, on
// region 2's chart of 4' by 5.4' about the way.
Recorded record(NavSession& s, const std::string& capture, const std::string& steps) {
    in_process::ScriptedScreen screen;
    const test_support::Workspace& ws = screen.ws;
    ws.copy_from_source("data/COAST/TOKYOWAN.CT3", "data/COAST/TOKYOWAN.CT3");
    ws.copy_from_source("data/LIGHT/TOKYOWAN.LT3", "data/LIGHT/TOKYOWAN.LT3");
    s.chart = test_support::region_view_at(2, 35.29f, 139.75f, 2.0f / 60);
    ws.write("capture.nmea", capture);
    std::string error;
    EXPECT_TRUE(set_gps_source(s.gps_port, "file:" + (ws.dir() / "capture.nmea").string(), error)) << error;
    Recorded r;
    platform::set_disk_seam({[&r](int fd, const char* bytes, size_t count) -> ssize_t {
                                 if (std::string(bytes, count).find("MOB") != std::string::npos)
                                     r.mob_writes.push_back(platform::clock_now_ms());
                                 return ::write(fd, bytes, count);
                             },
                             {}});
    track_test::set_clock();
    put_text("\x1b[2J");
    draw_chart(s);
    screen.script("key ENTER\nkey ENTER\n" + steps + "key ESC\n");
    int beeps = platform::beep_count();
    run_recording(s);
    platform::set_disk_seam({});
    r.beeps = platform::beep_count() - beeps;
    for (int n = 0; std::filesystem::exists(ws.dir() / ("texts_" + std::to_string(n) + ".txt")); ++n)
        r.texts.push_back(test_support::read_overlay_texts(ws.dir() / ("texts_" + std::to_string(n) + ".txt")));
    if (std::filesystem::exists(ws.data() / "MOB/20240303-120026")) {
        r.mob_log = ws.read("data/MOB/20240303-120026");
        r.mob_gpx = ws.read("data/MOB/20240303-120026.gpx");
    }
    return r;
}

std::string texts(int n) { return "dump-overlays DIR/texts_" + std::to_string(n) + ".txt\n"; }

// The lines of a layer, or of a layer at a pixel row.
Texts layer(const Texts& all, const std::string& name, int y = -1) {
    Texts out;
    for (const std::string& line : all) {
        int x = 0, at = 0;
        char n[32];
        if (std::sscanf(line.c_str(), "%31s %d %d", n, &x, &at) == 3 && n == name && (y < 0 || at == y))
            out.push_back(line);
    }
    return out;
}

const Route TO_B{"TO B", {{"A", 35.28f, 139.75f}, {"B", 35.40f, 139.75f}}};

// The last fix before the silence is at 19 s (35 16.9267 N); M at 26 s, 6.9 s
// later: reckoned on at 24 knots, the mark is 0.046' further north, at 16.97'.
TEST(MobScenario, TheMarkIsWhereTheBoatIsAtThePressWrittenAtOnceSteeredToAndCancelledOnlyWhenConfirmed) {
    track_test::TimeZoneForTest zone("JST-9");
    NavSession s;
    route::activate_route(s.routes, TO_B);
    Recorded r = record(s, sailing_north(100),
                        "wait 26\nkey M\n" + texts(0) + "wait 2\nkey X\n" + texts(1) + "wait 12\n" + texts(2) +
                            "wait 20\n" + texts(3) + "key M\n" + texts(4) + "key N\n" + texts(5) + "key M\nkey Y\n" +
                            "wait 1\n" + texts(6));
    ASSERT_EQ(r.texts.size(), 7u);
    // At the press: the files, within the second (at once on the program's clock) ...
    ASSERT_EQ(r.mob_writes.size(), 2u);
    for (int64_t at : r.mob_writes) EXPECT_EQ(at - r.mob_writes[0], 0);
    EXPECT_EQ(r.mob_writes[0] % 60000, 26000);
    EXPECT_EQ(r.mob_log, "12:00:26 3516.97,N 13945.00,E 000.0 24.0 MOB\r\n");
    EXPECT_NE(r.mob_gpx.find("<wpt lat=\"35.2828"), std::string::npos) << r.mob_gpx;
    EXPECT_NE(r.mob_gpx.find(" lon=\"139.75\">\n    <time>2024-03-03T03:00:26Z</time>\n    <name>MOB</name>"),
              std::string::npos)
        << r.mob_gpx;
    // ... the alarm, the readout (the boat on the mark) and the followed route set aside.
    EXPECT_EQ(layer(r.texts[0], "alarms"), Texts{"alarms 168 0 *** MOB 12:00:26  35ﾟ16.97'N 139ﾟ45.00'E ***"});
    EXPECT_EQ(layer(r.texts[0], "mob"), (Texts{"mob 472 24  MOB 12:00:26", "mob 472 40 BRG  ---ﾟM",
                                               "mob 472 72 DST  0.00M", "mob 472 104   +0:00:00"}));
    EXPECT_EQ(layer(r.texts[0], "route"), Texts{});
    // Acknowledged; the boat goes on north (at 40 s 0.09 mile past, inside the arrival circle).
    EXPECT_EQ(layer(r.texts[1], "alarms"), Texts{});
    EXPECT_EQ(layer(r.texts[2], "mob", 72), Texts{"mob 472 72 DST  0.09M"});
    EXPECT_EQ(layer(r.texts[2], "route"), Texts{});
    // At 60 s, 0.23 mile north of it and steered back to it (186 magnetic, as the route's readout has it).
    EXPECT_EQ(layer(r.texts[3], "mob"), (Texts{"mob 472 24  MOB 12:00:26", "mob 472 40 BRG  186ﾟM",
                                               "mob 472 72 DST  0.23M", "mob 472 104   +0:00:34"}));
    Texts to_mob = layer(r.texts[3], "route", 352);
    ASSERT_EQ(to_mob.size(), 1u);
    EXPECT_EQ(to_mob[0].substr(0, 24), "route 0 352  To MOB     ") << to_mob[0];
    // M asks; N keeps the mark; M and Y cancel it, and the route to B comes back.
    EXPECT_EQ(layer(r.texts[4], "mob", 448), Texts{"mob 0 448  Cancel MOB? Y/N"});
    EXPECT_EQ(layer(r.texts[5], "mob", 448), Texts{});
    EXPECT_EQ(layer(r.texts[5], "mob").size(), 4u);
    EXPECT_EQ(layer(r.texts[6], "mob"), Texts{});
    Texts to_b = layer(r.texts[6], "route", 352);
    ASSERT_EQ(to_b.size(), 1u);
    EXPECT_EQ(to_b[0].substr(0, 24), "route 0 352  To B       ") << to_b[0];
    EXPECT_FALSE(s.mob.mark);
    EXPECT_EQ(s.routes.active.name, "TO B");
    // The MOB's bell every second from the press to the key: at 26, 27 and 28 s
    // (the key comes at the first wait after that second's bell).
    EXPECT_EQ(r.beeps, 3);
}

// A class A position report (type 1) of a vessel lying still at 35 16.20 N
// 139 42.00 E with its navigation status (14: an AIS SART's "active").
std::string position_report(uint32_t mmsi, int status) {
    PayloadBuilder p;
    p.add(1, 6).add(0, 2).add(mmsi, 30).add(uint64_t(status), 4).add(0x80, 8).add(0, 10).add(1, 1);
    p.add(uint64_t(139 * 600000 + 420000), 28).add(uint64_t(35 * 600000 + 162000), 27).add(0, 12).add(511, 9);
    return single_sentence(p.pad_to(168)) + "\r\n";
}

// An AIS SART beside an ordinary vessel: the MOB alarm with the SART's
// position, rung every second until a key; the vessel raises nothing.
TEST(MobScenario, AnAisSartRaisesTheMobAlarmWithItsPosition) {
    NavSession s;
    Recorded r = record(s, sailing_north(20, position_report(970123456, 14) + position_report(431000123, 0)),
                        "wait 5\n" + texts(0) + "key X\n" + texts(1));
    EXPECT_EQ(layer(r.texts[0], "alarms"), Texts{"alarms 168 0 *** AIS SART 970123456  35ﾟ16.20'N 139ﾟ42.00'E ***"});
    EXPECT_EQ(layer(r.texts[1], "alarms"), Texts{});
    ASSERT_EQ(s.alarms.standing.size(), 1u);
    EXPECT_EQ(s.alarms.standing[0].kind, alarms::AlarmKind::mob);
    EXPECT_EQ(s.alarms.standing[0].subject, 970123456u);
    EXPECT_TRUE(s.alarms.standing[0].acknowledged);
    EXPECT_FALSE(s.mob.mark) << "no mark of the own ship's";
    // Heard in the first second, reported at the next: a bell at 1, 2, 3, 4 and 5 s.
    EXPECT_EQ(r.beeps, 5);
}

// The main menu, in the whole program: M marks the MOB at the last fix a screen
// took (here the current position's, which comes without course or speed) and
// shows the readout; the Right arrow, whose scan code is an "M", marks nothing;
// without any fix there is nothing to mark; --classic ignores M.
TEST(MobScenario, OnTheMainMenuMMarksTheLastFixAndWithClassicNothing) {
    auto run = [](const std::vector<std::string>& options, const std::string& steps) {
        auto ws = std::make_unique<test_support::Workspace>();
        ws->write("data/COAST/TOKYOWAN.CT3", "35.2000,139.4000\r\n35.2500,139.4500\r\n");
        ws->write("data/LIGHT/TOKYOWAN.LT3", "0\r\n");
        ws->write("capture.nmea", gps_test::nmea("GPRMC,012345,A,3524.000,N,13950.000,E,4.2,350.0,010524,7.0,W"));
        std::vector<std::string> args = {"--gps", "file:capture.nmea", "--clock", "2024-05-01T10:00:00"};
        args.insert(args.end(), options.begin(), options.end());
        test_support::RunResult r = test_support::run_orika(*ws, "key 2\n" + steps, args);
        EXPECT_EQ(r.status, 0) << r.err;
        return ws;
    };
    auto mob_lines = [](const test_support::Workspace& ws, const std::string& name) {
        return test_support::read_overlay_texts(ws.dir() / name, "mob");
    };
    auto ws = run({}, "key M\ndump-overlays nothing.txt\nkey 1\nwait 5\nkey RIGHT\ndump-overlays right.txt\n"
                      "key M\ndump-overlays marked.txt\nwait 3\nkey M\nkey Y\ndump-overlays cancelled.txt\n");
    EXPECT_EQ(mob_lines(*ws, "nothing.txt"), Texts{"mob 0 448  No position yet: no MOB mark"});
    EXPECT_EQ(mob_lines(*ws, "right.txt"), Texts{});
    EXPECT_EQ(mob_lines(*ws, "marked.txt"), (Texts{"mob 472 24  MOB 10:00:05", "mob 472 40 BRG  ---ﾟM",
                                                   "mob 472 72 DST  0.00M", "mob 472 104   +0:00:00"}));
    EXPECT_EQ(mob_lines(*ws, "cancelled.txt"), Texts{});
    EXPECT_EQ(ws->read("data/MOB/20240501-100005"), "10:00:05 3524.00,N 13950.00,E NONE NONE MOB\r\n");
    auto classic = run({"--classic"}, "key 1\nwait 5\nkey M\ndump-overlays classic.txt\n");
    EXPECT_EQ(mob_lines(*classic, "classic.txt"), Texts{});
    EXPECT_FALSE(std::filesystem::exists(classic->data() / "MOB"));
}

} // namespace
