// The voyage planner as a user reaches it: the program on region 1, main menu
// key 4, then the mouse. Courses and distances as worked out in
// voyage_planner_test.cpp.
#include <gtest/gtest.h>

#include <string>

#include <filesystem>
#include <vector>

#include "in_process_run.h"
#include "route/gpx_reader.h"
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
    // The conversion comes first because the width is counted in code page 932 bytes: ﾟ is one
    // byte there but three in UTF-8.
    std::string s = sjis(utf8);
    s.resize(20, ' ');
    return s;
}

// Ends with a line feed, so clicks can be strung together with key and dump lines in one script.
std::string click(const char* button, int x, int y) {
    return "mouse " + std::to_string(x) + " " + std::to_string(y) + "\npress " + button + "\nwait 0.1\nrelease\n";
}

// Region 1 with a short coastline; two lights off Kannonzaki at (502, 125) and
// (502, 114), six together at (371, 284).
void write_region_one(const Workspace& ws) {
    ws.write("data/COAST/KANTOH.CT3", "35.0000,139.3000\r\n35.1000,139.4000\r\n");
    // The count in the first line covers the two lights here and the six added by the loop. Six at
    // one spot are one more than a page of the listing holds.
    std::string lights = "8\r\n"
                         "2030,KANNONZAKI,35.15,139.45,Fl(2)W,15s,19M\r\n"
                         "2016,DAINIKAIHO,35.18,139.45,Fl W,5s,13M\r\n";
    for (int i = 1; i <= 6; ++i) lights += "S" + std::to_string(i) + ",SIX,34.30,139.00,Q,1s,5M\r\n";
    ws.write("data/LIGHT/KANTOH.LT3", lights);
}

TEST(PlannerScenario, RouteFromTheMainMenuAndBack) {
    Workspace ws;
    write_region_one(ws);
    // The first left click sets the departure, each right click adds a waypoint and the second
    // left click sets the arrival. On the chart the legs run east, south and north-east.
    RunResult r = run_orika(ws, "key 1\nkey 4\n" + click("left", 250, 150) + click("right", 350, 150) +
                                    click("right", 350, 300) + click("left", 450, 200) +
                                    "dump route.txt\nkey ESC\ndump menu.txt\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto route = read_dump(ws.dir() / "route.txt");
    ASSERT_EQ(route.size(), 30u);
    EXPECT_EQ(route[1].substr(0, 20), padded("DEPARTURE "));
    // The courses are 6 degrees above the true ones of 90, 180 and 45: the variation here is 6
    // degrees west.
    EXPECT_EQ(route[4].substr(0, 20), padded("MCO  96ﾟ DST  28.1M"));
    EXPECT_EQ(route[7].substr(0, 20), padded("MCO 186ﾟ DST  42.4M"));
    EXPECT_EQ(route[10].substr(0, 20), padded("MCO  51ﾟ DST  40.0M"));
    EXPECT_EQ(route[12].substr(0, 20), padded("ARRAIVAL"));
    // The printed legs add up to 110.5. The total is summed from the unrounded distances and
    // rounds to 110.4.
    EXPECT_EQ(route[13].substr(0, 20), padded("Total Dist   110.4M"));
    auto menu = read_dump(ws.dir() / "menu.txt");
    EXPECT_TRUE(shows_main_menu(menu)) << "the main menu line comes back";
    // ESC must leave nothing of the route behind: the panel's rows 2 to 28 are blank, and so is
    // the whole of row 29.
    for (int row = 1; row < 28; ++row) EXPECT_EQ(menu[size_t(row)].substr(0, 20), std::string(20, ' ')) << row + 1;
    EXPECT_EQ(menu[28], std::string(80, ' '));
}

TEST(PlannerScenario, LightSearchesThatFindTwoThatPageAndThatFindNone) {
    Workspace ws;
    write_region_one(ws);
    // With no route open, a right click searches for lights instead of adding a waypoint. The
    // three searches follow each other in one planner run, so each must also clear what the one
    // before has listed.
    RunResult r = run_orika(ws, "key 1\nkey 4\n" + click("right", 502, 125) + "dump two.txt\n" +
                                    click("right", 371, 284) + "dump more.txt\nkey SPACE\ndump paged.txt\n" +
                                    click("right", 250, 400) + "dump none.txt\nkey ESC\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto two = read_dump(ws.dir() / "two.txt");
    EXPECT_EQ(two[0].substr(0, 20), padded(" completed   "));
    EXPECT_EQ(two[2].substr(0, 20), padded("2030 "));
    EXPECT_EQ(two[7].substr(0, 20), padded("2016 "));
    EXPECT_EQ(two[12].substr(0, 20), padded(""));
    // Dumped while the search waits for a key: the fifth light starts at row 23, the last block of
    // the page. SPACE then turns to a page holding the sixth alone.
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

// The route of RouteFromTheMainMenuAndBack, laid out in a planner run of its own.
const std::string LAID_OUT = click("left", 250, 150) + click("right", 350, 150) + click("right", 350, 300) +
                             click("left", 450, 200);

// Rows are counted from 1 and the last is included. The comparisons below stop at row 25, as rows
// 27 and 28 hold the route's name and the message, which differ between dumps.
std::vector<std::string> panel_rows(const std::vector<std::string>& dump, int first, int last) {
    std::vector<std::string> rows;
    for (int row = first; row <= last; ++row) rows.push_back(dump[size_t(row - 1)].substr(0, 20));
    return rows;
}

// One run of the program enters the planner twice, with the main menu between, so the route shown
// the second time has to come from the file. At the name prompt -x is refused and the prompt stays
// open, so TRIP1 can be typed straight after it.
TEST(PlannerRoutes, SavedRouteListsLoadsAndShowsItsLegsAsLaidOut) {
    Workspace ws;
    write_region_one(ws);
    // Two files that cannot be loaded, each for its own reason: this one is not GPX, and MARKS.gpx
    // is GPX with a waypoint but no route. Both come before TRIP1 in the list, so the script
    // presses RIGHT twice for TRIP1, once for NOTES and not at all for MARKS.
    ws.write("data/ROUTE/NOTES.txt", "not a route\n");
    ws.write("data/ROUTE/MARKS.gpx", "<gpx version=\"1.1\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
                                     "<wpt lat=\"35\" lon=\"139\"/></gpx>\n");
    // Saved as TRIP1; the same name again, in any case, is refused and nothing is written over it.
    RunResult r = run_orika(ws, "key 1\nkey 4\n" + LAID_OUT +
                                    "dump laid.txt\nkey S\ntype -x\nkey ENTER\ndump dash.txt\ntype TRIP1\nkey ENTER\n" +
                                    "dump saved.txt\nkey S\ntype trip1\nkey ENTER\ndump again.txt\nkey ESC\n" +
                                    // A new planner run: the list, the route chosen (after MARKS and NOTES).
                                    "key 4\nkey L\ndump list.txt\nkey RIGHT\nkey RIGHT\nkey ENTER\n" +
                                    "dump loaded.txt\nscreenshot loaded.png\n" +
                                    // Not GPX, then no route: a message, the route shown stays.
                                    "key L\nkey RIGHT\nkey ENTER\ndump notes.txt\nkey L\nkey ENTER\ndump marks.txt\nkey ESC\n",
                     {"--clock", "2026-06-01T10:00:00"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_dump(ws.dir() / "dash.txt")[27].substr(0, 20), padded(" 先頭の-は使えません"));
    auto saved = read_dump(ws.dir() / "saved.txt");
    EXPECT_EQ(saved[26].substr(0, 20), padded(" NAME = TRIP1")) << "the name saved, nothing of the default";
    EXPECT_EQ(saved[27].substr(0, 20), padded(" 保存しました"));
    // The file on disk is TRIP1.gpx and the name typed is trip1. The refusal ignores case, even
    // where the file system would keep the two apart.
    EXPECT_EQ(read_dump(ws.dir() / "again.txt")[27].substr(0, 20), padded(" その名前は使用済み"));
    EXPECT_NE(r.err.find("trip1.gpx exists already"), std::string::npos) << r.err;
    // ROUTE was made for it, and only the whole file is in it.
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(ws.data() / "ROUTE")) files.push_back(e.path().filename());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"MARKS.gpx", "NOTES.txt", "TRIP1.gpx"}));
    std::vector<Route> routes;
    std::string error;
    // ASSERT ends the test here when the file cannot be read; otherwise routes[0] below would
    // reach into an empty vector.
    ASSERT_TRUE(read_gpx_routes(ws.read("data/ROUTE/TRIP1.gpx"), routes, error)) << error;
    EXPECT_EQ(routes[0].name, "TRIP1");
    // The departure, two waypoints and the arrival.
    EXPECT_EQ(routes[0].points.size(), 4u);

    auto list = read_dump(ws.dir() / "list.txt");
    // Brackets mark the chosen entry. Names are cut to eight characters, and .gpx is left off
    // while another ending stays, which makes NOTES.txt into NOTES.tx.
    EXPECT_EQ(list[2].substr(0, 20), padded("[MARKS]    NOTES.tx"));
    EXPECT_EQ(list[3].substr(0, 20), padded(" TRIP1 "));
    // Loaded, the panel reads as when the route was laid out.
    auto laid = read_dump(ws.dir() / "laid.txt");
    auto loaded = read_dump(ws.dir() / "loaded.txt");
    EXPECT_EQ(panel_rows(loaded, 1, 25), panel_rows(laid, 1, 25));
    EXPECT_EQ(loaded[26].substr(0, 20), padded(" TRIP1"));
    EXPECT_EQ(loaded[27].substr(0, 20), padded(" 読み込みました"));
    // Both dumps follow a failed load, so the panel must still show the TRIP1 route loaded before
    // them.
    for (const char* name : {"notes.txt", "marks.txt"}) {
        auto refused = read_dump(ws.dir() / name);
        EXPECT_EQ(panel_rows(refused, 1, 25), panel_rows(laid, 1, 25)) << name << ": the loaded route stays";
    }
    EXPECT_EQ(read_dump(ws.dir() / "notes.txt")[27].substr(0, 20), padded(" GPXﾌｧｲﾙでない"));
    EXPECT_EQ(read_dump(ws.dir() / "marks.txt")[27].substr(0, 20), padded(" ﾙｰﾄがありません"));
    EXPECT_NE(r.err.find("MARKS.gpx is not read: a GPX file without a route"), std::string::npos) << r.err;
}

TEST(PlannerRoutes, AnotherProgramsExportLoadsAndTheKeysWaitForAnOpenRouteToEnd) {
    Workspace ws;
    write_region_one(ws);
    // The ending in capitals must be accepted too. It is the only file in ROUTE, so ENTER takes it
    // without moving the choice.
    ws.copy_from_source("tests/route/data/chart_plotter_route.gpx", "data/ROUTE/uraga-tateyama.GPX");
    // The left click after the load opens a new route, so the S comes while that route still lacks
    // its arrival. No name is asked for; row 27 tells the user to left-click the arrival point.
    RunResult r = run_orika(ws, "key 1\nkey 4\nkey L\nkey ENTER\ndump loaded.txt\n" + click("left", 250, 150) +
                                    "key S\ndump open.txt\nkey ESC\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto loaded = read_dump(ws.dir() / "loaded.txt");
    EXPECT_EQ(loaded[1].substr(0, 20), padded("DEPARTURE "));
    EXPECT_EQ(loaded[2].substr(0, 20), padded("35ﾟ14.0'N 139ﾟ44.0'E"));
    EXPECT_EQ(loaded[26].substr(0, 20), padded(" uraga-ta"));
    bool arrival = false;
    // The arrival's row depends on the number of legs in the file, so the whole panel is searched
    // for it.
    for (const auto& row : loaded) arrival = arrival || row.substr(0, 20) == padded("ARRAIVAL");
    EXPECT_TRUE(arrival);
    auto open = read_dump(ws.dir() / "open.txt");
    EXPECT_EQ(open[1].substr(0, 20), padded("DEPARTURE ")) << "the open route is left as it is";
    EXPECT_EQ(open[26].substr(0, 20), padded(" 到着点を左ｸﾘｯｸ"));
}

TEST(PlannerRoutes, ClassicIgnoresTheRouteKeys) {
    Workspace ws;
    write_region_one(ws);
    RunResult plain = run_orika(ws, "key 1\nkey 4\n" + LAID_OUT + "dump plain.txt\nscreenshot plain.png\nkey ESC\n",
                                {"--classic"});
    // The same route, then the keys that save and load elsewhere. If they are ignored, the text
    // and the picture match the first run's exactly. Both runs share a workspace, so their dumps
    // need different names.
    RunResult classic = run_orika(ws, "key 1\nkey 4\n" + LAID_OUT +
                                          "key S\ntype X\nkey ENTER\nkey L\nkey A\ndump classic.txt\n"
                                          "screenshot classic.png\nkey ESC\n",
                                  {"--classic"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(classic.status, 0) << classic.err;
    EXPECT_EQ(read_dump(ws.dir() / "classic.txt"), read_dump(ws.dir() / "plain.txt"));
    EXPECT_EQ(ws.read("classic.png"), ws.read("plain.png"));
    // Nothing here creates the folder beforehand, so a save that went through would show.
    EXPECT_FALSE(std::filesystem::exists(ws.data() / "ROUTE"));
}

} // namespace
