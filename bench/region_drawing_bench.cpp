// The first drawing of each region with the bundled charts (frame, grid, coast,
// lights, additional files), and region 8 zoomed to a hundredth of its range
// over the Kanmon strait, where the whole of the largest coast file is read for
// a window of a few kilometres. A drawing should fit in one 60 Hz frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/chart_drawing.h"
#include "chartview/region_table.h"
#include "navmath/angles.h"
#include "platform/data_files.h"
#include "platform/framebuffer.h"

namespace {

// The repository's data folder, found from this file's place in the tree.
const std::string BUNDLED_DATA = (std::filesystem::path(__FILE__).parent_path().parent_path() / "data").string();

void measure_drawing(benchmark::State& state, NavSession& session) {
    platform::set_data_directory(BUNDLED_DATA);
    for (auto _ : state) {
        platform::framebuffer_clear();
        draw_chart(session);
        benchmark::DoNotOptimize(platform::framebuffer().pixels.data());
    }
}

void region_drawing(benchmark::State& state) {
    NavSession session;
    select_region(session.chart, int(state.range(0)));
    state.SetLabel(REGION_TABLE[state.range(0) - 1].coast_file);
    measure_drawing(state, session);
}

// As an accepted chart move leaves the view: centre in degrees, range in degrees.
void kanmon_strait_drawing(benchmark::State& state) {
    NavSession session;
    select_region(session.chart, 8);
    session.chart.lat_center = dmm_to_degrees(33.57f);
    session.chart.lon_center = dmm_to_degrees(130.57f);
    session.chart.range = session.chart.range / 100;
    state.SetLabel("WJAPAN.CT3, range / 100");
    measure_drawing(state, session);
}

} // namespace

BENCHMARK(region_drawing)->DenseRange(1, REGION_COUNT)->Unit(benchmark::kMillisecond);
BENCHMARK(kanmon_strait_drawing)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
