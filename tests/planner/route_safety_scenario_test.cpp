// Route safety as the program shows it, read from dump-overlays: a route on
// region 2 with one leg across a headland, one clear and one through the danger
// circle ROCKS, laid out in the planner, loaded again, made active and given
// with --route; none with --classic. Then the bundled chart of Tokyo Bay.
//
// The list stands right-aligned at the window's top right, under the
// longitudes' band: the right edge at column 631 (two pixels inside the
// window's 633), the first line at row 41 (19 + 2, the band's 16 and a gap of 4).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "navmath/angles.h"
#include "platform/framebuffer.h"
#include "platform/png_file.h"
#include "platform/screen_palette.h"
#include "scripted_run.h"
#include "tests/support/chart_views.h"

namespace {

using test_support::read_overlay_texts;
using test_support::RunResult;
using test_support::run_orika;
using test_support::Workspace;
using Texts = std::vector<std::string>;

const chartview::ChartView REGION_2 = test_support::region_view(2);

// A script's click at a position, in degrees.
std::string click(const char* button, float lat, float lon) {
    return "mouse " + std::to_string(lon_to_x(REGION_2, lon)) + " " + std::to_string(lat_to_y(REGION_2, lat)) +
           "\npress " + button + "\nwait 0.1\nrelease\n";
}

// A warning as the list shows it, on its line (0 the first).
std::string listed(int line, const std::string& text) {
    return "safety " + std::to_string(632 - 8 * int(text.size())) + " " + std::to_string(41 + 16 * line) + " " + text;
}

// A headland, its point at 35 30' N 139 54' E, its shores reaching 35 18' N at
// 139 48' and 140 00' E; the circle ROCKS of 1.5 miles at 35 36' N 139 42' E.
// The route: A (35 24' N 139 45' E) across the headland to B (140 03' E), north
// clear of it to C (35 36' N), then west through ROCKS to D (139 36' E) and on
// to the arrival (139 30' E).
class RouteSafetyScenario : public ::testing::Test {
protected:
    void SetUp() override {
        ws.write("data/COAST/TOKYOWAN.CT3", "35.1800,139.4800\r\n35.3000,139.5400\r\n35.1800,140.0000\r\n");
        ws.write("data/LIGHT/TOKYOWAN.LT3", "0\r\n");
        ws.write("data/ADDIT/ROCKS.DGP", "35.36,139.42,1.5\r\n");
    }
    Texts safety_texts(const std::string& file) { return read_overlay_texts(ws.dir() / file, "safety"); }

    static std::string lay_out_route() {
        return click("left", 35.4f, 139.75f) + click("right", 35.4f, 140.05f) + "dump-overlays first.txt\n" +
               click("right", 35.6f, 140.05f) + click("right", 35.6f, 139.6f) + click("left", 35.6f, 139.5f);
    }

    Workspace ws;
};

const Texts LAND_AND_ROCKS = {listed(0, "Leg 1 crosses land"), listed(1, "Leg 3 passes danger ROCKS")};

TEST_F(RouteSafetyScenario, ThePlannerWarnsOfEachLegAsItIsFinishedUntilItEnds) {
    RunResult r = run_orika(ws, "key 2\nkey 4\n" + lay_out_route() + "dump-overlays laid.txt\nkey S\ntype SAFE\n" +
                                    "key ENTER\ndump-overlays saved.txt\nkey ESC\ndump-overlays menu.txt\n" +
                                    "key 4\ndump-overlays again.txt\n" + click("left", 35.65f, 139.6f) +
                                    "dump-overlays departed.txt\nkey ESC\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(safety_texts("first.txt"), Texts{listed(0, "Leg 1 crosses land")});
    EXPECT_EQ(safety_texts("laid.txt"), LAND_AND_ROCKS);
    EXPECT_EQ(safety_texts("saved.txt"), LAND_AND_ROCKS) << "a warning never stops the saving";
    EXPECT_EQ(ws.read("data/ROUTE/SAFE.gpx").empty(), false);
    // The planner's texts go when it ends; a new planner run, and a new route, start with none.
    EXPECT_EQ(safety_texts("menu.txt"), Texts{});
    EXPECT_EQ(safety_texts("again.txt"), Texts{});
    EXPECT_EQ(safety_texts("departed.txt"), Texts{});
}

TEST_F(RouteSafetyScenario, ARouteLoadedMadeActiveOrGivenAtTheStartIsChecked) {
    RunResult laid = run_orika(ws, "key 2\nkey 4\n" + lay_out_route() + "key S\ntype SAFE\nkey ENTER\nkey ESC\n");
    ASSERT_EQ(laid.status, 0) << laid.err;
    RunResult r = run_orika(ws, "key 2\nkey 4\nkey L\nkey ENTER\ndump-overlays loaded.txt\nkey ESC\n"
                                "key 4\nkey A\ndump-overlays active.txt\nkey ESC\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(safety_texts("loaded.txt"), LAND_AND_ROCKS);
    EXPECT_EQ(safety_texts("active.txt"), LAND_AND_ROCKS) << "the route kept from the planner's run before";
    // With --route the followed route is checked on the chart of the region chosen,
    // and its warnings go with that chart when it is drawn again.
    RunResult started = run_orika(ws, "key 2\ndump-overlays started.txt\nkey CTRL+F\ndump-overlays redrawn.txt\n",
                                  {"--route", "SAFE"});
    ASSERT_EQ(started.status, 0) << started.err;
    EXPECT_EQ(safety_texts("started.txt"), LAND_AND_ROCKS);
    EXPECT_EQ(safety_texts("redrawn.txt"), Texts{});
}

TEST_F(RouteSafetyScenario, TheLegsWarnedOfAreDrawnRedOverTheirYellowLines) {
    RunResult r = run_orika(ws, "key 2\nkey 4\n" + lay_out_route() + "screenshot warned.png\n" +
                                    "screenshot-chart chart.png\nkey ESC\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const platform::PaletteColours& day = platform::palette_colours(platform::ScreenPalette::day);
    auto colour_at = [&](const char* file, float lat, float lon) {
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        EXPECT_TRUE(platform::read_png_rgb((ws.dir() / file).string(), pixels, width, height)) << file;
        return pixels.at(size_t(lat_to_y(REGION_2, lat) * width + lon_to_x(REGION_2, lon)));
    };
    // Half way along leg 1 (across the headland), leg 2 (clear) and leg 3 (through ROCKS).
    const struct {
        float lat, lon;
        uint8_t shown;
    } legs[] = {{35.4f, 139.9f, platform::palette::LIGHT_RED},
                {35.5f, 140.05f, platform::palette::YELLOW},
                {35.6f, 139.825f, platform::palette::LIGHT_RED}};
    for (const auto& leg : legs) {
        EXPECT_EQ(colour_at("chart.png", leg.lat, leg.lon), day[platform::palette::YELLOW]) << leg.lon;
        EXPECT_EQ(colour_at("warned.png", leg.lat, leg.lon), day[leg.shown]) << leg.lon;
    }
}

TEST_F(RouteSafetyScenario, ClassicChecksNothing) {
    RunResult r = run_orika(ws, "key 2\nkey 4\n" + lay_out_route() + "dump-overlays laid.txt\nkey ESC\n",
                            {"--classic"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(safety_texts("first.txt"), Texts{});
    EXPECT_EQ(safety_texts("laid.txt"), Texts{});
}

// The bundled chart of Tokyo Bay: a route from Sagami Bay over the Miura
// peninsula to off Yokosuka, then down the bay past Kannonzaki, clear.
const char* const OVER_MIURA = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
<rte><name>MIURA</name>
<rtept lat="35.2667" lon="139.55"/>
<rtept lat="35.2667" lon="139.8333"/>
<rtept lat="35.15" lon="139.75"/>
</rte></gpx>
)";

TEST(RouteSafetyOnTheBundledChart, ARouteOverTheMiuraPeninsula) {
    Workspace ws;
    ws.write("data/ROUTE/MIURA.gpx", OVER_MIURA);
    RunResult r = run_orika(ws, "key 2\ndump-overlays started.txt\n",
                            {"--route", "MIURA", "--charts", (test_support::source_root() / "data").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_overlay_texts(ws.dir() / "started.txt", "safety"), Texts{listed(0, "Leg 1 crosses land")});
}

} // namespace
