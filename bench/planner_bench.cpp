// The voyage planner's work per event: one pointer movement with a leg open
// (the band removed and drawn again, the course and the pointer readouts), and
// one light search, which reads the whole light file at every right click.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "chartview/chart_view.h"
#include "chartview/region_table.h"
#include "planner/course_readout.h"
#include "planner/light_search.h"
#include "planner/rubber_band.h"
#include "platform/data_files.h"
#include "screen/coordinate_print.h"
#include "screen/text_screen.h"
#include "tests/support/chart_views.h"

namespace {

namespace fs = std::filesystem;

// A leg from the window's north-west quarter to a pointer sweeping the window.
void BM_PointerMoveWithLegOpen(benchmark::State& state) {
    const chartview::ChartView chart = test_support::region_view(1);
    PlannerState leg;
    leg.route_open = true;
    leg.from_x = 250;
    leg.from_y = 120;
    leg.from_lat = y_to_lat(chart, leg.from_y);
    leg.from_lon = x_to_lon(chart, leg.from_x);
    int step = 0;
    for (auto _ : state) {
        int x = 169 + (step * 7) % 465, y = 19 + (step * 13) % 426;
        ++step;
        float lat = y_to_lat(chart, y), lon = x_to_lon(chart, x);
        set_text_cursor(29, 22);
        print_latitude(lat);
        print_longitude(lon);
        update_rubber_band(leg, x, y);
        show_course_to_cursor(leg, lat, lon, -6.0f);
        leg.band_end_x = x;
        leg.band_end_y = y;
    }
}
BENCHMARK(BM_PointerMoveWithLegOpen);

// A light file of n records, none of them near the click but the last.
void BM_SearchLights(benchmark::State& state) {
    const int n = int(state.range(0));
    fs::path dir = fs::temp_directory_path() / ("orika-bench-lights-" + std::to_string(n));
    fs::create_directories(dir / "LIGHT");
    {
        std::FILE* f = std::fopen((dir / "LIGHT" / "KANTOH.LT3").c_str(), "wb");
        std::fprintf(f, "%d\r\n", n);
        for (int i = 0; i < n - 1; ++i)
            std::fprintf(f, "%d,FAR LIGHT %d,34.%02d,138.%02d,Fl W,5s,9M\r\n", 1000 + i, i, i % 60, (i / 60) % 60);
        std::fprintf(f, "9999,NEAR,35.15,139.45,Fl(2)W,15s,19M\r\n");
        std::fclose(f);
    }
    platform::set_data_directory(dir.string());
    const chartview::ChartView chart = test_support::region_view(1);
    for (auto _ : state) search_lights(chart, REGION_LIGHT_FILES, 35.25f, 139.75f, chart.pick_tolerance);
    state.SetItemsProcessed(state.iterations() * n);
    fs::remove_all(dir);
}
BENCHMARK(BM_SearchLights)->Arg(17)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
