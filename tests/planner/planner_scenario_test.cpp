// The voyage planner as a user reaches it: the program on region 1, main menu
// key 4, then the mouse. Courses and distances as worked out in
// voyage_planner_test.cpp.
#include <gtest/gtest.h>

#include <string>

#include "in_process_run.h"
#include "platform/text_encoding.h"
#include "scripted_run.h"

namespace {

using in_process::read_dump;
using in_process::shows_main_menu;
using test_support::RunResult;
using test_support::run_orika;
using test_support::Workspace;

// A dump's rows as the console holds them, in code page 932.

std::string padded(const char* utf8) {
    std::string s = sjis(utf8);
    s.resize(20, ' ');
    return s;
}

std::string click(const char* button, int x, int y) {
    return "mouse " + std::to_string(x) + " " + std::to_string(y) + "\npress " + button + "\nwait 0.1\nrelease\n";
}

// Region 1 with a short coastline; two lights off Kannonzaki at (502, 125) and
// (502, 114), six together at (371, 284).
void write_region_one(const Workspace& ws) {
    ws.write("data/COAST/KANTOH.CT3", "35.0000,139.3000\r\n35.1000,139.4000\r\n");
    std::string lights = "8\r\n"
                         "2030,KANNONZAKI,35.15,139.45,Fl(2)W,15s,19M\r\n"
                         "2016,DAINIKAIHO,35.18,139.45,Fl W,5s,13M\r\n";
    for (int i = 1; i <= 6; ++i) lights += "S" + std::to_string(i) + ",SIX,34.30,139.00,Q,1s,5M\r\n";
    ws.write("data/LIGHT/KANTOH.LT3", lights);
}

TEST(PlannerScenario, RouteFromTheMainMenuAndBack) {
    Workspace ws;
    write_region_one(ws);
    RunResult r = run_orika(ws, "key 1\nkey 4\n" + click("left", 250, 150) + click("right", 350, 150) +
                                    click("right", 350, 300) + click("left", 450, 200) +
                                    "dump route.txt\nkey ESC\ndump menu.txt\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto route = read_dump(ws.dir() / "route.txt");
    ASSERT_EQ(route.size(), 30u);
    EXPECT_EQ(route[1].substr(0, 20), padded("DEPARTURE "));
    EXPECT_EQ(route[4].substr(0, 20), padded("MCO  96ﾟ DST  28.1M"));
    EXPECT_EQ(route[7].substr(0, 20), padded("MCO 186ﾟ DST  42.4M"));
    EXPECT_EQ(route[10].substr(0, 20), padded("MCO  51ﾟ DST  40.0M"));
    EXPECT_EQ(route[12].substr(0, 20), padded("ARRAIVAL"));
    EXPECT_EQ(route[13].substr(0, 20), padded("Total Dist   110.4M"));
    auto menu = read_dump(ws.dir() / "menu.txt");
    EXPECT_TRUE(shows_main_menu(menu)) << "the main menu line comes back";
    for (int row = 1; row < 28; ++row) EXPECT_EQ(menu[size_t(row)].substr(0, 20), std::string(20, ' ')) << row + 1;
    EXPECT_EQ(menu[28], std::string(80, ' '));
}

TEST(PlannerScenario, LightSearchesThatFindTwoThatPageAndThatFindNone) {
    Workspace ws;
    write_region_one(ws);
    RunResult r = run_orika(ws, "key 1\nkey 4\n" + click("right", 502, 125) + "dump two.txt\n" +
                                    click("right", 371, 284) + "dump more.txt\nkey SPACE\ndump paged.txt\n" +
                                    click("right", 250, 400) + "dump none.txt\nkey ESC\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto two = read_dump(ws.dir() / "two.txt");
    EXPECT_EQ(two[0].substr(0, 20), padded(" completed   "));
    EXPECT_EQ(two[2].substr(0, 20), padded("2030 "));
    EXPECT_EQ(two[7].substr(0, 20), padded("2016 "));
    EXPECT_EQ(two[12].substr(0, 20), padded(""));
    auto more = read_dump(ws.dir() / "more.txt");
    EXPECT_EQ(more[28].substr(0, 12), "--- more ---");
    EXPECT_EQ(more[22].substr(0, 20), padded("S5 "));
    auto paged = read_dump(ws.dir() / "paged.txt");
    EXPECT_EQ(paged[0].substr(0, 20), padded(" completed   "));
    EXPECT_EQ(paged[2].substr(0, 20), padded("S6 "));
    EXPECT_EQ(paged[7].substr(0, 20), padded(""));
    EXPECT_EQ(paged[28].substr(0, 12), std::string(12, ' '));
    auto none = read_dump(ws.dir() / "none.txt");
    EXPECT_EQ(none[0].substr(0, 20), padded(" 灯台を矢印で指示し"));
    EXPECT_EQ(none[1].substr(0, 20), padded(" 右ｸﾘｯｸ"));
    EXPECT_EQ(none[2].substr(0, 20), padded(""));
}

} // namespace
