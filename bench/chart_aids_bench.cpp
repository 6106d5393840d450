// The chart aids (grid labels and scale bar) that every chart drawing adds,
// over a region's whole-degree grid and Tokyo Bay's 10' grid: a redraw pays
// this on top of the chart's own drawing.
#include <benchmark/benchmark.h>

#include "platform/overlay.h"
#include "screen/chart_aids.h"
#include "tests/support/chart_views.h"

namespace {

void chart_aids(benchmark::State& state) {
    const chartview::ChartView view = test_support::region_view(int(state.range(0)));
    for (auto _ : state) {
        draw_chart_aids(view);
        benchmark::DoNotOptimize(platform::overlay(platform::OverlayLayer::chart_aids).texts().data());
    }
}
BENCHMARK(chart_aids)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
