// The recording screen following the boat on region 8 (the largest bundled
// coast), as the program wires it: a fix near an edge, then the poll in which
// the chart is drawn anew, the track recorded so far plotted again and the
// overlays put on the new chart. That poll is as long as the next fix can wait
// to be read, the longest delay a follow redraw gives a fix. With no track, an
// hour and a week of renewed positions at one a second, and what the week takes
// in memory. Run it pinned to one core (taskset -c 1) for a small machine's figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include "app/chart_drawing.h"
#include "app/nav_session.h"
#include "app/recording_screen.h"
#include "chartview/region_table.h"
#include "gps/nmea_reader.h"
#include "platform/data_files.h"
#include "platform/framebuffer.h"

namespace {

const std::string BUNDLED_DATA = (std::filesystem::path(ORIKA_SOURCE_DIR) / "data").string();

void follow_redraw(benchmark::State& state) {
    platform::set_data_directory(BUNDLED_DATA);
    NavSession s;
    select_region(s.chart, 8);
    platform::framebuffer_clear();
    // The region's chart is drawn before any recording starts: its coast is parsed.
    draw_chart(s);
    SessionCompanions wired(s);
    RecordingCompanions& companions = wired.all;
    companions.begin();
    // The track: a circle of a tenth of the range about the centre, gone round
    // once an hour, so that every line of it is drawn.
    const auto positions = size_t(state.range(0));
    for (size_t i = 0; i < positions; ++i) {
        double a = double(i) * 2 * M_PI / 3600;
        companions.take_renewal(float(s.chart.lat_center + s.chart.range / 10 * std::sin(a)),
                                float(s.chart.lon_center + s.chart.range / 10 * std::cos(a)));
    }
    RmcFields fields{};
    double longest_ms = 0;
    bool east = true;
    for (auto _ : state) {
        // Near the east edge, then near the west one: each fix makes the chart follow.
        int x = east ? s.chart.win_right - 10 : s.chart.win_left + 10;
        east = !east;
        companions.take_fix(s.chart.lat_center, x_to_lon(s.chart, x), fields);
        auto start = std::chrono::steady_clock::now();
        companions.poll();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        longest_ms = std::max(longest_ms, ms);
        benchmark::DoNotOptimize(platform::framebuffer().pixels.data());
    }
    companions.end();
    state.counters["longest_ms"] = longest_ms;
    state.counters["track_MB"] = double(wired.follow.track().bytes()) / 1e6;
    state.SetLabel("WJAPAN.CT3, " + std::to_string(positions) + " renewed positions");
}

} // namespace

BENCHMARK(follow_redraw)->Arg(0)->Arg(3600)->Arg(int64_t(live::TRACK_HISTORY_LIMIT))->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
