// The recording screen as the program runs it, in this process on a session of
// its own: the chart following the boat out of each edge of the window, and the
// zoom and move keys. Every chart it draws must be the one a chart move to that
// centre and scale draws, with the track on it as a recording plots it there
// from the start: the reference is the described screen (--classic) recording
// the same capture on that chart from the beginning.
#include <gtest/gtest.h>

#include <cmath>

#include "app/chart_drawing.h"
#include "app/nav_session.h"
#include "app/recording_screen.h"
#include "chartfiles/coast_file.h"
#include "chartview/chart_window.h"
#include "chartview/chart_zoom.h"
#include "platform/keyboard.h"
#include "platform/overlay.h"
#include "screen/text_screen.h"
#include "tests/ais/payload_builder.h"
#include "tests/live/live_picture.h"
#include "tests/track/track_run.h"
#include "tests/track/track_test_support.h"
#include "track/route_overlay.h"

namespace {

using live_test::Area;
using live_test::Picture;
using track_test::Capture;
using platform::palette::Colour;

constexpr Area CHART_OWN_AREA{CHART_AREA_LEFT, CHART_AREA_TOP, CHART_AREA_RIGHT, CHART_AREA_BOTTOM};
const std::string LOG = "data/GPSLG/1240303";

// Off Kannonzaki, in region 2, the bundled chart of Tokyo Bay: twice the range
// high (and 1.35 times that wide).
chartview::ChartView small_chart(float range_minutes = 1) {
    return test_support::region_view_at(2, 35.28f, 139.75f, range_minutes / 60);
}

bool in_area(const Area& a, int x, int y) { return x >= a.left && x <= a.right && y >= a.top && y <= a.bottom; }

// The pixels of a picture in an area (or outside it), row by row.
std::vector<uint32_t> part(const Picture& p, const Area& a, bool inside = true) {
    std::vector<uint32_t> out;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (in_area(a, x, y) == inside) out.push_back(p.rgb[size_t(y) * size_t(p.width) + size_t(x)]);
    return out;
}

// Pixels of a colour in the chart's own area that an overlay put there.
int overlay_pixels(const Picture& seen, const Picture& chart, Colour colour, const Area& a = CHART_OWN_AREA) {
    int n = 0;
    for (int y = a.top; y <= a.bottom; ++y)
        for (int x = a.left; x <= a.right; ++x) {
            size_t i = size_t(y) * size_t(seen.width) + size_t(x);
            n += seen.rgb[i] != chart.rgb[i] && seen.rgb[i] == platform::MODE12H_PALETTE[colour];
        }
    return n;
}

struct Recorded {
    chartview::ChartView chart; // as the recording left it
    std::string log;
    std::vector<std::string> overlay_texts; // DIR/texts_N.txt, N from 0
    std::vector<Picture> seen, chart_only; // DIR/seen_N.png and chart_N.png, N from 0
    Picture end;                           // screenshot-chart at the end
};

struct RecordingSetup {
    chartview::ChartView chart = small_chart();
    bool classic = false;
    Route route; // followed when it has points
};

// Script steps: the screen as seen and the chart's own pixels, or the overlays' texts.
std::string shot(int n) {
    return "screenshot DIR/seen_" + std::to_string(n) + ".png\nscreenshot-chart DIR/chart_" + std::to_string(n) +
           ".png\n";
}
std::string texts(int n) { return "dump-overlays DIR/texts_" + std::to_string(n) + ".txt\n"; }

// Records the capture with the default name and interval on a session that
// starts from the chart as a chart move leaves it (the screen cleared, the chart
// drawn), taking the steps (with shot and texts) meanwhile.
Recorded record(const RecordingSetup& setup, const Capture& capture, const std::string& steps) {
    in_process::ScriptedScreen screen;
    const test_support::Workspace& ws = screen.ws;
    ws.copy_from_source("data/COAST/TOKYOWAN.CT3", "data/COAST/TOKYOWAN.CT3");
    ws.copy_from_source("data/LIGHT/TOKYOWAN.LT3", "data/LIGHT/TOKYOWAN.LT3");
    // A danger circle in view of the start, off the boat's ways.
    ws.write("data/ADDIT/ROCK.DGP", "35.1730,139.4600,0.2\r\n");
    NavSession s;
    s.chart = setup.chart;
    s.classic = setup.classic;
    if (!setup.route.points.empty()) route::activate_route(s.routes, setup.route);
    capture.use(ws, s.gps_port);
    track_test::set_clock();
    put_text("\x1b[2J");
    draw_chart(s);
    screen.script("key ENTER\nkey ENTER\n" + steps + "screenshot-chart DIR/end.png\nkey ESC\n");
    run_recording(s);
    Recorded r{s.chart, ws.read(LOG), {}, {}, {}, Picture(ws.dir() / "end.png")};
    for (int n = 0; std::filesystem::exists(ws.dir() / ("seen_" + std::to_string(n) + ".png")); ++n) {
        r.seen.emplace_back(ws.dir() / ("seen_" + std::to_string(n) + ".png"));
        r.chart_only.emplace_back(ws.dir() / ("chart_" + std::to_string(n) + ".png"));
    }
    for (int n = 0; std::filesystem::exists(ws.dir() / ("texts_" + std::to_string(n) + ".txt")); ++n)
        r.overlay_texts.push_back(ws.read("texts_" + std::to_string(n) + ".txt"));
    return r;
}

// The described screen recording the same capture on the chart the recording
// ended on, from the beginning: what a chart move there and a recording give.
Recorded described_on(const chartview::ChartView& chart, const Capture& capture, const std::string& steps) {
    RecordingSetup reference;
    reference.chart = chart;
    reference.classic = true;
    return record(reference, capture, steps);
}

// Expects the recording's last chart to be that chart drawn as a chart move
// draws it, its track as a recording plots it there, and the rest of the screen
// the described recording's on the first chart.
void expect_chart_as_moved_there(const Recorded& recorded, const chartview::ChartView& first, const Capture& capture,
                                 const std::string& steps) {
    Recorded reference = described_on(recorded.chart, capture, steps);
    Recorded described = described_on(first, capture, steps);
    EXPECT_EQ(part(recorded.end, CHART_OWN_AREA), part(reference.end, CHART_OWN_AREA));
    EXPECT_EQ(part(recorded.end, CHART_OWN_AREA, false), part(described.end, CHART_OWN_AREA, false));
    EXPECT_EQ(recorded.log, described.log);
    EXPECT_GT(std::count(recorded.log.begin(), recorded.log.end(), '\n'), 1) << recorded.log;
}

// A boat sailing from the chart's centre at minutes of latitude and longitude
// a second, for that many seconds.
Capture sailing(double north, double east, int seconds, const std::string& also = "") {
    Capture c;
    for (int s = 0; s < seconds; ++s) c.fix(3516.80 + north * s, 13945.00 + east * s, 1, also);
    return c;
}

struct Edge {
    const char* name;
    double north, east; // minutes a second
};

class FollowingTheBoat : public ::testing::TestWithParam<Edge> {};

TEST_P(FollowingTheBoat, OutOfEachEdgeTheChartIsMovedAsAChartMoveWouldAndTheShipStaysInside) {
    const Edge& edge = GetParam();
    Capture capture = sailing(edge.north, edge.east, 300);
    std::string steps;
    for (int n = 0; n < 14; ++n) steps += "wait 20\n" + shot(n);
    Recorded recorded = record({}, capture, steps);
    const chartview::ChartView first = small_chart();
    // The boat left the first chart (by more than half a window's height or width) ...
    float last_lat = float((3516.80 + edge.north * 299 - 3500) / 60 + 35);
    float last_lon = float((13945.00 + edge.east * 299 - 13900) / 60 + 139);
    ScreenPoint on_first{lon_to_x(first, last_lon), lat_to_y(first, last_lat)};
    EXPECT_FALSE(in_area({first.win_left - 232, first.win_top - 212, first.win_right + 232, first.win_bottom + 212},
                         on_first.x, on_first.y))
        << on_first.x << " " << on_first.y;
    // ... and was on the chart at every moment, the own ship drawn (yellow) over it.
    ASSERT_EQ(recorded.seen.size(), 14u);
    for (size_t n = 0; n < recorded.seen.size(); ++n)
        EXPECT_GT(overlay_pixels(recorded.seen[n], recorded.chart_only[n], platform::palette::YELLOW), 20)
            << "at " << (n + 1) * 20 << " s";
    // The same scale all the way.
    EXPECT_EQ(recorded.chart.range, first.range);
    expect_chart_as_moved_there(recorded, first, capture, steps);
}

// 0.01 minutes a second (36 knots north or south, the fix filter takes every
// fix): in 300 s one and a half windows north or south, one east or west.
INSTANTIATE_TEST_SUITE_P(RecordingScreen, FollowingTheBoat,
                         ::testing::Values(Edge{"north", 0.01, 0}, Edge{"south", -0.01, 0}, Edge{"east", 0, 0.01},
                                           Edge{"west", 0, -0.01}, Edge{"north_east", 0.0075, 0.0075}),
                         [](const auto& info) { return std::string(info.param.name); });

// A class A target lying still at 35 16.20 N 139 42.00 E, astern of the boat.
std::string target_sentence() {
    PayloadBuilder p;
    p.add(1, 6).add(0, 2).add(431000123, 30).add(0, 4).add(0x80, 8).add(0, 10).add(1, 1);
    p.add(uint64_t(139 * 600000 + 420000), 28).add(uint64_t(35 * 600000 + 162000), 27).add(0, 12).add(511, 9);
    return single_sentence(p.pad_to(168)) + "\r\n";
}

TEST(RecordingScreen, ZoomAndMoveKeysRedrawTheChartWithTheTrackRouteAndTargetsAndRecordOn) {
    Capture capture = sailing(0.004, 0.004, 150, target_sentence());
    RecordingSetup setup;
    setup.chart = small_chart(2);
    setup.route.points = {{"A", 35.26f, 139.69f}, {"B", 35.31f, 139.73f}};
    // The last picture right after the last redraw: every overlay is already on the new chart.
    const std::string steps = "wait 35\nkey PGUP\nwait 10\nkey PGDN\nkey PGDN\nwait 10\nkey LEFT\n" + texts(0) +
                              "wait 10\nkey F\n" + texts(1) + "wait 3\n" + texts(2) + "wait 10\nkey LEFT\nwait 10\n" +
                              "mouse 300 200\nwheel 1\n" + shot(0) + "wait 10\nkey CTRL+F\nwait 10\n";
    Recorded recorded = record(setup, capture, steps);
    // The chart move's steps: ROLL DOWN, ROLL UP twice, ROLL DOWN.
    float range = setup.chart.range;
    for (double factor : {chartview::ROLL_DOWN_FACTOR, chartview::ROLL_UP_FACTOR, chartview::ROLL_UP_FACTOR,
                          chartview::ROLL_DOWN_FACTOR})
        range = chartview::zoomed_range(range, chartview::rolled_zoom(1, factor));
    EXPECT_EQ(recorded.chart.range, range);
    // The arrow turned following off, F on again: the header said so for 2 s.
    ASSERT_EQ(recorded.overlay_texts.size(), 3u);
    const std::string stars = "***" + std::string(21, ' ');
    EXPECT_NE(recorded.overlay_texts[0].find("follow 168 0 " + stars + "FOLLOW OFF"), std::string::npos)
        << recorded.overlay_texts[0];
    EXPECT_NE(recorded.overlay_texts[1].find("follow 168 0 " + stars + "FOLLOW ON"), std::string::npos)
        << recorded.overlay_texts[1];
    EXPECT_EQ(recorded.overlay_texts[2].find("follow 168 0"), std::string::npos) << recorded.overlay_texts[2];
    // The route's leg and the target stand where the last chart puts them.
    const Picture& seen = recorded.seen.at(0);
    const Picture& chart = recorded.chart_only.at(0);
    platform::overlays_clear();
    draw_followed_route(recorded.chart, setup.route, 1, DEFAULT_ARRIVAL_RADIUS_NM);
    std::vector<uint8_t> leg(platform::SCREEN_WIDTH * platform::SCREEN_HEIGHT, 0);
    platform::overlay(platform::OverlayLayer::route).composite(leg.data());
    platform::overlays_clear();
    int leg_pixels = 0, leg_pixels_seen = 0;
    for (int y = CHART_WIN_TOP; y <= CHART_WIN_BOTTOM; ++y)
        for (int x = CHART_WIN_LEFT; x <= CHART_WIN_RIGHT; ++x) {
            size_t i = size_t(y) * platform::SCREEN_WIDTH + size_t(x);
            leg_pixels += leg[i] != 0;
            leg_pixels_seen += leg[i] != 0 && seen.rgb[i] == platform::MODE12H_PALETTE[platform::palette::LIGHT_RED];
        }
    EXPECT_GT(leg_pixels, 100);
    EXPECT_GT(leg_pixels_seen, leg_pixels * 9 / 10) << "the leg drawn on another chart";
    EXPECT_EQ(overlay_pixels(seen, chart, platform::palette::LIGHT_RED), leg_pixels_seen) << "a leg left behind";
    ScreenPoint target{lon_to_x(recorded.chart, 139.0f + 42.0f / 60), lat_to_y(recorded.chart, 35.0f + 16.2f / 60)};
    Area near_target{target.x - 8, target.y - 8, target.x + 8, target.y + 8};
    int target_pixels = overlay_pixels(seen, chart, platform::palette::LIGHT_GREEN);
    EXPECT_GT(target_pixels, 10);
    EXPECT_EQ(overlay_pixels(seen, chart, platform::palette::LIGHT_GREEN, near_target), target_pixels);
    EXPECT_GT(recorded.end.count(platform::palette::WHITE, CHART_OWN_AREA), 20) << "the track on the last chart";
    expect_chart_as_moved_there(recorded, setup.chart, capture, steps);
}

TEST(RecordingScreen, TheWheelZoomsAboutThePointerAndWhereItLeavesTheShipFollowingGoesOff) {
    Capture capture = sailing(0, 0, 130);
    const std::string steps = "wait 15\nmouse 200 60\nwheel 4\n" + texts(0) + "wait 100\n";
    Recorded recorded = record({}, capture, steps);
    const chartview::ChartView first = small_chart();
    // The place under the pointer stays there, within the pixel a centre is picked by.
    EXPECT_NEAR(lon_to_x(recorded.chart, x_to_lon(first, 200)), 200, 1);
    EXPECT_NEAR(lat_to_y(recorded.chart, y_to_lat(first, 60)), 60, 1);
    float zoom = 1;
    for (int i = 0; i < 4; ++i) zoom = chartview::rolled_zoom(zoom, chartview::ROLL_DOWN_FACTOR);
    EXPECT_EQ(recorded.chart.range, chartview::zoomed_range(first.range, zoom));
    EXPECT_NE(recorded.overlay_texts.at(0).find("FOLLOW OFF"), std::string::npos) << recorded.overlay_texts.at(0);
    // The ship, off this chart, is pointed at from the window's edge with its bearing and distance.
    EXPECT_NE(recorded.overlay_texts.at(0).find("ﾟ "), std::string::npos) << recorded.overlay_texts.at(0);
    expect_chart_as_moved_there(recorded, first, capture, steps);
}

// A redraw of the recording's own: the keys typed meanwhile wait for the
// recording, and Escape stops the drawing, as in every drawing, without ending it.
class Told final : public RecordingCompanion {
public:
    void begin() override {}
    void end() override {}
    void take_fix(float, float, const RmcFields&) override {}
    void take_renewal(float, float) override {}
    void chart_redrawn() override { ++times; }
    void take_line(std::string_view) override {}
    bool take_key(int) override { return false; }
    bool poll() override { return false; }
    int times = 0;
};

TEST(RecordingScreen, KeysTypedDuringARedrawWaitForTheRecordingAndEscapeStopsOnlyTheDrawing) {
    in_process::ScriptedScreen screen;
    screen.ws.copy_from_source("data/COAST/TOKYOWAN.CT3", "data/COAST/TOKYOWAN.CT3");
    screen.ws.copy_from_source("data/LIGHT/TOKYOWAN.LT3", "data/LIGHT/TOKYOWAN.LT3");
    NavSession s;
    s.chart = test_support::region_view(2);
    Told told;
    RecordingChartRedraw redraw(s, told);
    set_text_cursor(3, 1);
    put_text(" 12:00:00  Renewed ");
    const live::ChartPlace place{35.3f, 139.75f, 0.1f};
    for (uint8_t key : {uint8_t('A'), platform::key_code::ESC, uint8_t('T')}) platform::key_push(key);
    redraw.redraw_chart(place);
    EXPECT_EQ(told.times, 1);
    EXPECT_EQ(in_process::pixels_of_colour(COAST_COLOUR).size(), 0u) << "Escape stopped the coast";
    EXPECT_GT(in_process::pixels_of_colour(platform::palette::LIGHT_MAGENTA).size(), 1000u) << "the frame";
    EXPECT_EQ(poll_key(), 'A');
    EXPECT_EQ(poll_key(), 'T');
    EXPECT_EQ(poll_key(), 0);
    platform::key_push('A');
    redraw.redraw_chart(place);
    EXPECT_EQ(poll_key(), 'A');
    EXPECT_EQ(track_test::screen_row(3), " 12:00:00  Renewed") << "the recording's texts stay";
    const auto redrawn = platform::framebuffer().pixels;
    // The chart's own area as a chart move there leaves it.
    put_text("\x1b[2J");
    draw_chart(s);
    const auto& moved = platform::framebuffer().pixels;
    for (int y = CHART_AREA_TOP; y <= CHART_AREA_BOTTOM; ++y) {
        size_t row = size_t(y) * platform::SCREEN_WIDTH;
        ASSERT_TRUE(std::equal(&redrawn[row + CHART_AREA_LEFT], &redrawn[row + CHART_AREA_RIGHT + 1],
                               &moved[row + CHART_AREA_LEFT]))
            << "row " << y;
    }
    EXPECT_GT(in_process::pixels_of_colour(COAST_COLOUR).size(), 100u);
}

} // namespace
