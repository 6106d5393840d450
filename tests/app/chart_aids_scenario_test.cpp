// The chart aids as the program shows them, read from dump-overlays: over every
// chart it draws (a region, a moved chart), none with --classic and none on the
// title screen; and the followed route's waypoint names on the recording screen. The labels' places are the grid's rows and columns, worked
// by hand as the grid rounds them: a latitude's label is centred on its row (8
// pixels above it), a longitude's on its column (half its 64 pixels left of it).
#include <gtest/gtest.h>

#include "scripted_run.h"
#include "tests/support/chart_views.h"

namespace {

using test_support::read_overlay_texts;
using test_support::RunResult;
using test_support::run_orika;
using test_support::Workspace;
using Texts = std::vector<std::string>;

class ChartAidsScenario : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"KANTOH", "TOKYOWAN"}) {
            ws.write(std::string("data/COAST/") + name + ".CT3", "35.0000,139.3000\r\n35.1000,139.4000\r\n");
            ws.write(std::string("data/LIGHT/") + name + ".LT3", "0\r\n");
        }
    }
    Texts run(const std::string& script, const std::vector<std::string>& options = {}) {
        RunResult r = run_orika(ws, script + "dump-overlays aids.txt\n", options);
        EXPECT_EQ(r.status, 0) << r.err;
        return read_overlay_texts(ws.dir() / "aids.txt");
    }
    Workspace ws;
};

TEST_F(ChartAidsScenario, RegionOneLabelsItsWholeDegrees) {
    // Rows 177 and 390, columns 196, 371 and 545; 138 E would reach past the window's
    // left edge. The bar: 20 M of 0.28235 M a pixel, 71 pixels from x 175, its text centred.
    EXPECT_EQ(run("key 1\n"), (Texts{"chart_aids 339 21 139ﾟ00'E", "chart_aids 513 21 140ﾟ00'E",
                                     "chart_aids 171 169 35ﾟ00'N", "chart_aids 171 382 34ﾟ00'N",
                                     "chart_aids 195 419 20 M"}));
}

TEST_F(ChartAidsScenario, TokyoBayLabelsItsTenMinuteLines) {
    // Range 18': latitude lines 118.06 rows apart from a base at row 514 (35 N):
    // 395, 277, 159 and 41. The last lies under the longitudes' band, so its label
    // goes just below it. Columns 96.23 apart from a base at 112 (139 20' E): 208,
    // 304, 400, 496 and 593. The bar: 10 M of 0.084706 M a pixel, 118 pixels.
    EXPECT_EQ(run("key 2\n"), (Texts{"chart_aids 176 21 139ﾟ30'E", "chart_aids 272 21 139ﾟ40'E",
                                     "chart_aids 368 21 139ﾟ50'E", "chart_aids 464 21 140ﾟ00'E",
                                     "chart_aids 561 21 140ﾟ10'E", "chart_aids 171 43 35ﾟ40'N",
                                     "chart_aids 171 151 35ﾟ30'N", "chart_aids 171 269 35ﾟ20'N",
                                     "chart_aids 171 387 35ﾟ10'N", "chart_aids 218 419 10 M"}));
}

TEST_F(ChartAidsScenario, AMovedChartIsLabelledAnew) {
    // Region 1 zoomed to 0.8 (range 48', 10' lines) about its centre half a pixel
    // north (34 45.14' N). Latitude lines 44.27 rows apart from a base at 475 (33 50' N):
    // 430 (34 N, by the bar's box: left out), 386 ... 76, and 32 (35 30' N, under
    // the band: left out). Longitude lines 36.37 columns apart from a base at 146
    // (138 E): labels 64 pixels wide need three lines apart, at 30' (255, 364, 473, 582).
    // The bar: 20 M of 0.225882 M a pixel, 88.5 pixels.
    EXPECT_EQ(run("key 1\nkey 5\nkey PGUP\nkey ENTER\n"),
              (Texts{"chart_aids 223 21 138ﾟ30'E", "chart_aids 332 21 139ﾟ00'E", "chart_aids 441 21 139ﾟ30'E",
                     "chart_aids 550 21 140ﾟ00'E", "chart_aids 171 68 35ﾟ20'N", "chart_aids 171 112 35ﾟ10'N",
                     "chart_aids 171 157 35ﾟ00'N", "chart_aids 171 201 34ﾟ50'N", "chart_aids 171 245 34ﾟ40'N",
                     "chart_aids 171 289 34ﾟ30'N", "chart_aids 171 334 34ﾟ20'N", "chart_aids 171 378 34ﾟ10'N",
                     "chart_aids 204 419 20 M"}));
}

// A route laid down Tokyo Bay by another program: named in Japanese, in a name
// too long for the chart, and not at all.
const char* const BAY_ROUTE = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
<rte><name>BAY</name>
<rtept lat="35.44" lon="139.92"><name>START</name></rtept>
<rtept lat="35.38" lon="139.80"><name>観音崎沖</name></rtept>
<rtept lat="35.30" lon="139.74"><name>WP3</name></rtept>
<rtept lat="35.25" lon="139.76"><name>NAKANOSE-LONG-NAME</name></rtept>
<rtept lat="35.18" lon="139.70"></rtept>
</rte></gpx>
)";

TEST_F(ChartAidsScenario, TheFollowedRouteNamesEachWaypointBesideItsMark) {
    ws.write("data/ROUTE/BAY.gpx", BAY_ROUTE);
    Texts texts = run("key 2\nkey 2\nkey ENTER\nkey ENTER\nwait 3\n", {"--route", "BAY", "--gps", "sim"});
    Texts names;
    for (const std::string& line : texts)
        if (line.rfind("route ", 0) == 0 && line.rfind("route 0 ", 0) != 0) names.push_back(line); // not the panel's
    // Right of each mark, 8 pixels on from its centre, the text's middle on its row:
    // the next waypoint (観音崎沖) first; the one without a name by its number.
    const chartview::ChartView chart = test_support::region_view(2);
    auto beside = [&](float lat, float lon, const std::string& name) {
        return "route " + std::to_string(lon_to_x(chart, lon) + 8) + " " + std::to_string(lat_to_y(chart, lat) - 8) +
               " " + name;
    };
    EXPECT_EQ(names, (Texts{beside(35.44f, 139.92f, "START"), beside(35.38f, 139.80f, "観音崎沖"),
                            beside(35.30f, 139.74f, "WP3"), beside(35.25f, 139.76f, "NAKANOSE-LON"),
                            beside(35.18f, 139.70f, "005")}));
}

TEST_F(ChartAidsScenario, NoneWithClassicNorOnTheTitleScreen) {
    EXPECT_EQ(run("key 2\n", {"--classic"}), Texts{});
    EXPECT_EQ(run("key 2\nkey ESC\n"), Texts{});
    // Ctrl+F draws the chart again, and its aids with it, once.
    EXPECT_EQ(run("key 2\nkey CTRL+F\n").size(), 10u);
}

} // namespace
