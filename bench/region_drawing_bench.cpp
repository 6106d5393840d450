// Chart drawings with the bundled charts (frame, grid, coast, lights, additional
// files). The first drawing of each region reads and parses its coast file (from
// the page cache); a redraw finds it parsed and only projects and draws: region
// 8 (WJAPAN.CT3, the largest), the same at centres a third of a window apart
// (as following the boat redraws), and zoomed to a hundredth of its range over
// the Kanmon strait, where the whole file is looked at for a window of a few
// kilometres. Run pinned to one core (taskset -c 1) for the slow single-core
// machines the program runs on; a redraw should fit in half a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/chart_drawing.h"
#include "chartview/region_table.h"
#include "navmath/angles.h"
#include "platform/data_files.h"
#include "platform/framebuffer.h"

namespace {

const std::string BUNDLED_DATA = (std::filesystem::path(ORIKA_SOURCE_DIR) / "data").string();

void draw_once(NavSession& session) {
    platform::framebuffer_clear();
    draw_chart(session);
    benchmark::DoNotOptimize(platform::framebuffer().pixels.data());
}

void report_cache(benchmark::State& state, const NavSession& session) {
    state.counters["cache_MB"] = double(session.coast_cache.record_bytes()) / (1 << 20);
}

void first_drawing(benchmark::State& state) {
    platform::set_data_directory(BUNDLED_DATA);
    NavSession session;
    select_region(session.chart, int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        session.coast_cache = {};
        state.ResumeTiming();
        draw_once(session);
    }
    state.SetLabel(REGION_TABLE[state.range(0) - 1].coast_file);
    report_cache(state, session);
}

// Region 8 with its range divided by zoom (and then centred on the strait), its
// centre moved at every other redraw by a part of the window.
struct Views {
    float zoom;
    float move_east, move_north; // windows
};

void redraw(benchmark::State& state, Views views) {
    platform::set_data_directory(BUNDLED_DATA);
    NavSession session;
    select_region(session.chart, 8);
    const float lat = dmm_to_degrees(33.57f), lon = dmm_to_degrees(130.57f);
    if (views.zoom != 1) session.chart.lat_center = lat, session.chart.lon_center = lon;
    session.chart.range = session.chart.range / views.zoom;
    draw_once(session); // parses
    const float lat0 = session.chart.lat_center, lon0 = session.chart.lon_center;
    const chartview::ChartView& v = session.chart;
    const float width = float(v.win_right - v.win_left + 1) * v.lon_per_pixel;
    const float height = float(v.win_bottom - v.win_top + 1) * v.lat_per_pixel;
    bool moved = false;
    for (auto _ : state) {
        moved = !moved;
        session.chart.lon_center = moved ? lon0 + views.move_east * width : lon0;
        session.chart.lat_center = moved ? lat0 + views.move_north * height : lat0;
        draw_once(session);
    }
    report_cache(state, session);
}

} // namespace

BENCHMARK(first_drawing)->DenseRange(1, REGION_COUNT)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redraw, region_8, Views{1, 0, 0})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redraw, region_8_following, Views{1, 0.34f, -0.34f})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redraw, kanmon_strait_range_100th, Views{100, 0, 0})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
