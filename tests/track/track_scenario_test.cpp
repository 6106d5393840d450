// The track screens as a user reaches them: the orika program run headless from
// the main menu, with a GPS capture and the fake clock, the chart of Tokyo Bay
// and a danger circle of the user's own.
#include <gtest/gtest.h>

#include "scripted_run.h"
#include "track_run.h"
#include "track_test_support.h"

namespace {

using test_support::RunResult;
using test_support::run_orika;
using test_support::Workspace;
using track_test::Capture;
using track_test::ScreenDump;

TEST(TrackScenario, RecordPastADangerCircleThenReplayTheLog) {
    Workspace ws;
    ws.copy_from_source("data/COAST/TOKYOWAN.CT3", "data/COAST/TOKYOWAN.CT3");
    ws.copy_from_source("data/LIGHT/TOKYOWAN.LT3", "data/LIGHT/TOKYOWAN.LT3");
    // 0.03 miles around 35 22.56 N 139 50.00 E.
    ws.write("data/ADDIT/ROCK.DGP", "35.2256,139.50,0.03\r\n");
    Capture c;
    for (double minutes : {3522.50, 3522.56, 3522.62}) c.fix(minutes, 13950.00, 10);
    c.write(ws);
    std::string capture = "file:" + (ws.dir() / "capture.nmea").string();
    RunResult r = run_orika(ws,
                            "key 2\n"                                  // Tokyo Bay
                            "key 2\nkey ENTER\ntype 0\nkey ENTER\n"    // record, every renewal
                            "wait 25\ndump inside.txt\nwait 10\ndump outside.txt\nkey ESC\n"
                            "key 3\ndump list.txt\nkey ENTER\nkey SPACE\nkey SPACE\ndump replay.txt\n"
                            "key SPACE\nkey ESC\nkey ESC\ndump menu.txt\n",
                            {"--gps", capture, "--clock", "2024-03-03T12:00:00"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Every renewal is due at interval 0, and the time-out after the capture's end too.
    std::string log = ws.read("data/GPSLG/1240303");
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(log.substr(at, end - at));
    ASSERT_EQ(lines.size(), 4u) << log;
    EXPECT_EQ(lines[0], "12:00:09 3522.50,N 13950.00,E NONE NONE");
    EXPECT_EQ(lines[1].substr(0, 35), "12:00:19 3522.56,N 13950.00,E 000.0");
    EXPECT_EQ(lines[2].substr(0, 35), "12:00:29 3522.62,N 13950.00,E 000.0");
    EXPECT_EQ(lines[3], "12:00:33 NONE NONE NONE NONE");
    ScreenDump inside = ScreenDump::of_text(ws.read("inside.txt"));
    EXPECT_EQ(inside.header(), "*** ＤＡＮＧＥＲ　ＷＡＲＮＩＮＧ！　ＷＡＲＮＩＮＧ！   ***");
    EXPECT_EQ(inside.panel(3), " 12:00:19  Written  ");
    ScreenDump outside = ScreenDump::of_text(ws.read("outside.txt"));
    EXPECT_EQ(outside.header(), "***                    ［航跡記録］                    ***");
    EXPECT_EQ(ScreenDump::of_text(ws.read("list.txt")).panel(3), "[1240303]           ");
    ScreenDump replay = ScreenDump::of_text(ws.read("replay.txt"));
    EXPECT_EQ(replay.panel(4), " Time 12:00:29      ");
    EXPECT_EQ(replay.panel(10), "│  35ﾟ 22.62'N   │");
    EXPECT_EQ(replay.panel(18), "│ Trip   0.12 M  │");
    EXPECT_EQ(ScreenDump::of_text(ws.read("menu.txt")).columns(1, 22, 10), "1)現在位置");
}

} // namespace
