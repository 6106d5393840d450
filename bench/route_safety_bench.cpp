// The route safety check on region 8 (WJAPAN.CT3, 348k points, the largest
// bundled coast), parsed before as the chart drawing leaves it: routes of 1, 10,
// 100 and 1000 legs zigzagging over the chart's window, from coast to open sea,
// with 30 danger circles (a full ADDIT folder). The planner checks the route laid
// out so far at each click, a loaded route once. Run pinned to one core
// (taskset -c 1) for the small machines' figure.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/nav_session.h"
#include "chartfiles/chart_file_size.h"
#include "chartview/region_table.h"
#include "planner/route_safety.h"
#include "platform/data_files.h"

namespace {

const std::string BUNDLED_DATA = (std::filesystem::path(ORIKA_SOURCE_DIR) / "data").string();

void check_route(benchmark::State& state) {
    platform::set_data_directory(BUNDLED_DATA);
    NavSession s;
    select_region(s.chart, 8);
    setup_chart_view_second_half(s.chart);
    s.coast_cache.records(std::string("COAST\\") + REGION_TABLE[7].coast_file, MAX_CHART_FILE_BYTES);
    const chartview::ChartView& v = s.chart;
    s.dangers.count = MAX_ADDIT_FILES;
    for (int i = 0; i < MAX_ADDIT_FILES; ++i) {
        s.dangers.lat[i] = v.lat_south + (v.lat_north - v.lat_south) * float(i) / MAX_ADDIT_FILES;
        s.dangers.lon[i] = v.lon_west + (v.lon_east - v.lon_west) * float(i % 7) / 7;
        s.dangers.radius[i] = 0.05f;
    }
    // West to east across the window, up and down between its south and north edges.
    const auto legs = int(state.range(0));
    Route route;
    for (int i = 0; i <= legs; ++i)
        route.points.push_back({"", i % 2 ? v.lat_north : v.lat_south,
                                v.lon_west + (v.lon_east - v.lon_west) * float(i) / float(legs)});
    size_t warnings = 0;
    for (auto _ : state) {
        std::vector<planner::LegWarning> found = planner::route_warnings(v, {s.coast_cache, s.dangers}, route);
        warnings = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["warnings"] = double(warnings);
    state.SetLabel("WJAPAN.CT3, " + std::to_string(legs) + " legs");
}

} // namespace

BENCHMARK(check_route)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
