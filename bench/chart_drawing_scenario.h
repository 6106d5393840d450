#pragma once
// A full chart drawing (frame, grid, coast, lights, additional files) of a
// synthetic coast file of 200,000 points, at region 8's scale and at a
// thousandth of its range: the first one, which reads and parses the files, and
// a redraw from the coast cache. Shared by the drawing benchmark and its
// baseline, which differ only in the drawing primitives they link.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "app/chart_grid.h"
#include "chartview/chart_view.h"
#include "chartfiles/additional_files.h"
#include "chartfiles/coast_file.h"
#include "chartfiles/light_file.h"
#include "platform/data_files.h"
#include "platform/framebuffer.h"
#include "tests/support/chart_views.h"

namespace chart_drawing_scenario {

namespace fs = std::filesystem;

constexpr int COAST_POINTS = 200000;
constexpr int POINTS_PER_POLYLINE = 250;
constexpr int LIGHTS = 500;

// Coast-like polylines: random walks of about 0.6 km a step over the region and
// a chart's width around it, written as the files write them (DD.MMMMMM).
void write_coast(const fs::path& path, int points, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> start_lat(28.0, 38.0), start_lon(125.5, 139.5), step(-0.006, 0.006);
    std::ofstream out(path, std::ios::binary);
    char line[64];
    auto packed = [](double degrees) { // decimal degrees to DDD.MM
        double whole = std::floor(degrees);
        return whole + (degrees - whole) * 0.6;
    };
    for (int i = 0; i < points; i += POINTS_PER_POLYLINE) {
        double lat = start_lat(rng), lon = start_lon(rng);
        for (int k = 0; k < POINTS_PER_POLYLINE && i + k < points; ++k) {
            lat += step(rng);
            lon += step(rng);
            out.write(line, std::snprintf(line, sizeof line, "%.6f,%.6f\r\n", packed(lat), packed(lon)));
        }
        out << "99,0\r\n";
    }
}

void write_lights(const fs::path& path) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> lat(30.0, 36.0), lon(128.5, 136.5);
    std::ofstream out(path, std::ios::binary);
    out << LIGHTS << "\r\n";
    char line[96];
    for (int i = 0; i < LIGHTS; ++i)
        out.write(line, std::snprintf(line, sizeof line, "%d,Light %d,%.5f,%.5f,Fl W,5s,13M\r\n", 1000 + i, i, lat(rng),
                                      lon(rng)));
}

// The data folder, made once per program run and removed at its end.
class DataFolder {
public:
    DataFolder() : dir_(fs::temp_directory_path() / ("orika-chart-bench-" + std::to_string(std::random_device{}()))) {
        for (const char* sub : {"COAST", "LIGHT", "ADDIT"}) fs::create_directories(dir_ / sub);
        write_coast(dir_ / "COAST" / "SYNTH.CT3", COAST_POINTS, 1);
        write_lights(dir_ / "LIGHT" / "SYNTH.LT3");
        write_coast(dir_ / "ADDIT" / "ROUTE.CT3", 2000, 2);
        std::ofstream(dir_ / "ADDIT" / "ROCKS.DGP", std::ios::binary) << "33.00,132.35,12.0\r\n";
        platform::set_data_directory(dir_.string());
        // The cache trusts a file's times only some seconds after its last change.
        std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    }
    ~DataFolder() { fs::remove_all(dir_); }

private:
    fs::path dir_;
};

// Region 8's centre (DDD.MM) and its range in minutes, divided by zoom.
chartview::ChartView region_8(float zoom) { return test_support::view_around(132.35f, 33.0f, 180.0f / zoom); }

void draw_full_chart(const chartview::ChartView& view, chartfiles::CoastCache& cache,
                     chartfiles::DangerTable& dangers) {
    platform::framebuffer_clear();
    draw_chart_frame(view, 13);
    draw_chart_grid(view);
    draw_coast_file(view, cache, "COAST\\", "SYNTH.CT3");
    draw_light_file(view, "SYNTH.LT3");
    draw_additional_chart_files(view, cache, dangers);
    benchmark::DoNotOptimize(platform::framebuffer().pixels.data());
}

// Arguments: the zoom, and 1 for a first drawing, 0 for a redraw.
void full_drawing(benchmark::State& state) {
    static DataFolder data;
    const chartview::ChartView view = region_8(float(state.range(0)));
    const bool first = state.range(1) == 1;
    chartfiles::CoastCache cache;
    chartfiles::DangerTable dangers;
    if (!first) draw_full_chart(view, cache, dangers);
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            cache = {};
            state.ResumeTiming();
        }
        draw_full_chart(view, cache, dangers);
    }
    state.SetLabel(std::string(state.range(0) == 1 ? "region 8" : "deep zoom, range / 1000") +
                   (first ? ", first drawing" : ", redraw"));
}

} // namespace chart_drawing_scenario

#define CHART_DRAWING_BENCHMARKS(name)                                                                         \
    BENCHMARK(chart_drawing_scenario::full_drawing)                                                            \
        ->Name(name)                                                                                           \
        ->ArgsProduct({{1, 1000}, {1, 0}})                                                                     \
        ->Unit(benchmark::kMillisecond)
