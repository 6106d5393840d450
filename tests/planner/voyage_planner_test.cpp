// The voyage planner driven with the mouse, on the chart of region 1 with a
// variation of -6 degrees. The expected courses and distances are worked from
// the planner's rule by hand for these pixels:
//   row 150 is 35.133530 N, row 200 34.898235 N, row 300 34.427647 N
//   column 250 is 138.30183 E, column 350 138.87457 E, column 450 139.44731 E
//   (250,150)-(350,150): equal latitudes, 60 x 0.5727374 x cos 35.13353 = 28.10, true 90
//   (350,150)-(350,300): due south, 60 x 150 x 2/425 = 42.35, true 180
//   (350,300)-(450,200): mean 34.662941, dep 0.4710303, dlat 0.4705882,
//                        true 45.0302, 60 x dlat / cos = 39.95; total 110.4
#include <gtest/gtest.h>

#include <string>

#include "in_process_run.h"
#include "planner/voyage_planner.h"
#include "platform/console.h"
#include "platform/framebuffer.h"
#include "platform/mouse_driver.h"
#include "platform/text_encoding.h"
#include "screen/graphics.h"
#include "tests/support/chart_views.h"

namespace {

using in_process::Pixels;
using in_process::pixels_of_colour;

// Pads by bytes: in CP932 a half-width character is one byte and one cell, so 20 bytes fill the
// panel's columns 0 to 19. A longer text would be cut to the width.
std::string padded(const std::string& cp932, size_t width = 20) {
    std::string s = cp932;
    s.resize(width, ' ');
    return s;
}

// Mouse clicks as a script writes them.
std::string click(const char* button) { return std::string("press ") + button + "\nwait 0.1\nrelease\n"; }
std::string move(int x, int y) { return "mouse " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

class VoyagePlanner : public ::testing::Test {
protected:
    // The added ESC ends the planner, so the call returns once the script is played. Dumps hold
    // the screen as it was during the run; the framebuffer and console grid read afterwards show
    // what ESC left. The variation of -6 raises a true course by 6, so 90 is shown as 96.
    void run(const std::string& script) {
        screen.script(script + "key ESC\n");
        run_voyage_planner(chart, panel, REGION_LIGHT_FILES, -6.0f);
    }
    std::vector<std::string> dump(const std::string& name) { return screen.dump(name); }

    in_process::ScriptedScreen screen;
    chartview::ChartView chart = test_support::region_view(1);
    // googletest builds the fixture anew for each test, so the panel starts without a route; the
    // tests of the blank course and of the light search depend on that.
    planner::RoutePanel panel;
};

// Left sets the departure, each right click a waypoint, and the second left the arrival.
TEST_F(VoyagePlanner, RouteOfDepartureTwoWaypointsAndArrival) {
    run(move(250, 150) + click("left") + move(350, 150) + click("right") + move(350, 300) + click("right") +
        move(450, 200) + click("left") + "dump DIR/route.txt\n");
    auto s = dump("route.txt");
    ASSERT_EQ(s.size(), 30u);
    EXPECT_EQ(s[0].substr(21, 57), sjis("*** 左ｸﾘｯｸ:航程線始終　      右ｸﾘｯｸ:航程線途中 ／灯台 ***"));
    // A leg takes three rows, a blank one, its course and distance, and its end position, so the
    // courses stand at indices 4, 7 and 10. The total is 28.10 + 42.35 + 39.95 = 110.40.
    const char* panel[] = {
        "",
        "DEPARTURE ",
        "35ﾟ08.0'N 138ﾟ18.1'E",
        "",
        "MCO  96ﾟ DST  28.1M",
        "35ﾟ08.0'N 138ﾟ52.5'E",
        "",
        "MCO 186ﾟ DST  42.4M",
        "34ﾟ25.7'N 138ﾟ52.5'E",
        "",
        "MCO  51ﾟ DST  40.0M",
        "34ﾟ53.9'N 139ﾟ26.8'E",
        "ARRAIVAL",
        "Total Dist   110.4M",
        "",
    };
    for (int r = 0; r < 15; ++r) EXPECT_EQ(s[size_t(r)].substr(0, 20), padded(sjis(panel[r]))) << "row " << r + 1;
    EXPECT_EQ(s[28].substr(21, 22), sjis("34ﾟ53.89'N 139ﾟ26.84'E"));
    // The reverse course is the magnetic one turned by 180: 51 + 180 = 231.
    EXPECT_EQ(s[28].substr(46, 33), sjis("Mg.CO  51ﾟ Rv.CO 231ﾟ Dist 39.95'"));

    // The legs stay in the chart, yellow; ESC blanks the texts only.
    Pixels legs;
    // The set keeps the shared corners (350,150) and (350,300) once. The last leg falls one pixel
    // per column, which gives the plain diagonal. Comparing for equality also shows that no rubber
    // band was left behind in yellow.
    for (int x = 250; x <= 350; ++x) legs.insert({x, 150});
    for (int y = 150; y <= 300; ++y) legs.insert({350, y});
    for (int i = 0; i <= 100; ++i) legs.insert({350 + i, 300 - i});
    EXPECT_EQ(pixels_of_colour(14), legs);
    for (int r = 0; r < 29; ++r)
        EXPECT_EQ(platform::console_grid_row(r), std::string(80, ' ')) << "row " << r + 1 << " after ESC";
    EXPECT_FALSE(platform::mouse_driver_cursor_visible());
}

TEST_F(VoyagePlanner, BottomLineFollowsThePointerWithCourseAndDistance) {
    run(move(250, 150) + click("left") + move(350, 150) + "dump DIR/east.txt\n" + move(250, 150) +
        "dump DIR/back.txt\n" + move(250, 300) + "dump DIR/south.txt\n");
    EXPECT_EQ(dump("east.txt")[28].substr(46, 33), sjis("Mg.CO  96ﾟ Rv.CO 276ﾟ Dist 28.10'"));
    // Back on the departure the distance is 0 but the course is 270 + 6 = 276, and its reverse 276
    // - 180 = 96.
    EXPECT_EQ(dump("back.txt")[28].substr(46, 33), sjis("Mg.CO 276ﾟ Rv.CO  96ﾟ Dist  0.00'"))
        << "on the leg's start the course is due west";
    // The reverse course wraps at 360: 186 + 180 = 366, shown as 6.
    EXPECT_EQ(dump("south.txt")[28].substr(46, 33), sjis("Mg.CO 186ﾟ Rv.CO   6ﾟ Dist 42.35'"));
    EXPECT_EQ(dump("south.txt")[28].substr(21, 22), sjis("34ﾟ25.66'N 138ﾟ18.11'E"));
}

TEST_F(VoyagePlanner, PointerStartsAtTheWindowsTopLeftCorner) {
    run("dump DIR/start.txt\n");
    auto s = dump("start.txt");
    EXPECT_EQ(s[28].substr(21, 22), sjis("35ﾟ45.00'N 137ﾟ50.28'E"));
    // Columns 46 to 79, the 34 cells to the end of the row, hold course and distance only once a
    // departure is set.
    EXPECT_EQ(s[28].substr(46), std::string(34, ' ')) << "no route: no course";
    platform::MousePosition m = platform::mouse_driver_read();
    EXPECT_EQ(m.x, 169);
    EXPECT_EQ(m.y, 19);
}

TEST_F(VoyagePlanner, ClicksWithoutMovementGiveTheVariationsCourseAndNoDistance) {
    run(move(300, 200) + click("left") + click("left") + "dump DIR/zero.txt\n");
    auto s = dump("zero.txt");
    // With no movement since the departure the true course is 0, so 0 + 6 is shown, unlike the 276
    // of a pointer that moved away and came back.
    EXPECT_EQ(s[4].substr(0, 20), padded(sjis("MCO   6ﾟ DST   0.0M")));
    EXPECT_EQ(s[6].substr(0, 20), padded("ARRAIVAL"));
    EXPECT_EQ(s[7].substr(0, 20), padded("Total Dist     0.0M"));
}

TEST_F(VoyagePlanner, HeldButtonDragsTheBandAndBothButtonsSetNothing) {
    // Left held from the departure: the band follows, no arrival is set.
    run(move(250, 150) + "press left\nwait 0.1\n" + move(300, 250) + move(350, 150) + "release\n" +
        "press both\nwait 0.1\nrelease\n" + "dump DIR/held.txt\n" + click("left") + "dump DIR/done.txt\n");
    auto held = dump("held.txt");
    // Index 4 is where the first leg's course would stand, had the release or the double press set
    // an arrival.
    EXPECT_EQ(held[4].substr(0, 20), padded("")) << "neither the drag nor both buttons ended the leg";
    EXPECT_EQ(held[28].substr(46, 33), sjis("Mg.CO  96ﾟ Rv.CO 276ﾟ Dist 28.10'"));
    auto done = dump("done.txt");
    EXPECT_EQ(done[4].substr(0, 20), padded(sjis("MCO  96ﾟ DST  28.1M")));
    EXPECT_EQ(done[6].substr(0, 20), padded("ARRAIVAL"));
    Pixels band;
    for (int x = 250; x <= 350; ++x) band.insert({x, 150});
    // The band to (300,250) ran off row 150, so one pixel of it left in yellow would break the
    // equality.
    EXPECT_EQ(pixels_of_colour(14), band) << "the band to the held-over point was erased";
}

TEST_F(VoyagePlanner, EighthLegStartsASecondPage) {
    std::string s = move(200, 100) + click("left");
    // The points zigzag between rows 120 and 100, so no leg has zero length.
    for (int i = 1; i <= 8; ++i) s += move(200 + 20 * i, 100 + 20 * (i % 2)) + click("right");
    run(s + "dump DIR/pages.txt\n");
    auto p = dump("pages.txt");
    EXPECT_EQ(p[1].substr(0, 20), padded("DEPARTURE "));
    // At three rows a leg the seventh ends on index 23 (its course at 4 + 3 x 6 = 22). The eighth
    // goes under a dashed line at index 3, with the departure heading kept above it.
    EXPECT_EQ(p[3].substr(0, 20), padded("-------------------"));
    EXPECT_EQ(p[4].substr(0, 4), "MCO ");
    for (int r = 6; r < 28; ++r) EXPECT_EQ(p[size_t(r)].substr(0, 20), padded("")) << "row " << r + 1;
}

TEST_F(VoyagePlanner, EscapeWithALegOpenLeavesItsBandAndTheBandBlanksWhatItCrossed) {
    // A coastline the band sweeps over: where the band passed, the chart stays blank.
    draw_chart_line(300, 100, 300, 300, 11);
    // The band first lies along row 200 and crosses the coastline at (300,200). The last move
    // erases it and draws one to (350,250), which passes x = 300 at row 225, halfway down. ESC
    // then comes with this leg still open.
    run(move(250, 200) + click("left") + move(350, 200) + move(350, 250));
    auto& fb = platform::framebuffer().pixels;
    auto at = [&](int x, int y) { return int(fb[size_t(y) * 640 + size_t(x)]); };
    EXPECT_EQ(at(300, 200), 0) << "blanked by the band's removal";
    EXPECT_EQ(at(300, 225), 14) << "the open leg's band stays";
    // The coastline's pixels next to the crossing keep their colour: the removal blanks just the
    // band's own pixels.
    EXPECT_EQ(at(300, 199), 11);
    EXPECT_EQ(at(300, 201), 11);
    EXPECT_EQ(at(350, 250), 14);
    EXPECT_EQ(at(340, 200), 0);
}

TEST_F(VoyagePlanner, RightClickWithoutARouteSearchesTheLights) {
    // Positions in the file are degrees and minutes: 35.15 is 35 15' N, 139.45 is 139 45' E. Pixel
    // (502,125) is about 35 15.1' N, 139 44.7' E, so the click falls next to the light. The file
    // must be there before the planner runs.
    screen.ws.write("data/LIGHT/KANTOH.LT3", "1\r\nA1,NEAR,35.15,139.45,x,y,z\r\n");
    run(move(502, 125) + click("right") + "dump DIR/lights.txt\n");
    auto s = dump("lights.txt");
    EXPECT_EQ(s[0].substr(0, 20), padded(" completed   "));
    EXPECT_EQ(s[2].substr(0, 20), padded("A1 "));
    EXPECT_EQ(pixels_of_colour(13).size(), 17u) << "one disc";
}

} // namespace
