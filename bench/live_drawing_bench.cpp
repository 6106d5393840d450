// Drawing the AIS targets into their overlay: 500 vessels moving in all
// directions over the Tokyo Bay chart, each a triangle with a 6-minute vector,
// the layer cleared first; and the whole renewal of a second (the approaches
// measured, the alarm brought up to date, the layer and the list drawn).
#include <benchmark/benchmark.h>

#include <random>

#include "live/collision_watch.h"
#include "live/live_alarms.h"
#include "live/target_drawing.h"
#include "live/target_list.h"
#include "platform/overlay.h"
#include "tests/support/chart_views.h"

namespace {

constexpr int TARGETS = 500;
constexpr int64_t REPORTS_END_MS = 10000;

AisTargetTable scattered_targets(const chartview::ChartView& chart) {
    AisTargetTable table;
    std::mt19937 random(500);
    std::uniform_real_distribution<float> lat(chart.lat_south, chart.lat_north), lon(chart.lon_west, chart.lon_east),
        speed(0, 25), course(0, 360);
    for (uint32_t mmsi = 1; mmsi <= TARGETS; ++mmsi) {
        AisTarget t;
        t.mmsi = mmsi;
        t.has_position = t.has_speed = t.has_course = true;
        t.lat = lat(random);
        t.lon = lon(random);
        t.speed = speed(random);
        t.course = course(random);
        t.reported_ms = int64_t(mmsi % 10) * 1000; // reckoned up to ten seconds on
        table.targets.push_back(t);
    }
    return table;
}

ais::OwnShip own_ship_in(const chartview::ChartView& chart) {
    ais::OwnShip own;
    own.has_fix = own.has_course = own.has_speed = true;
    own.lat = (chart.lat_south + chart.lat_north) / 2;
    own.lon = (chart.lon_west + chart.lon_east) / 2;
    own.speed = 6.5f;
    own.course = 210;
    own.fix_ms = REPORTS_END_MS - 1000; // a second old: reckoned on too
    return own;
}

void BM_draw_500_targets(benchmark::State& state) {
    chartview::ChartView chart = test_support::region_view(2);
    AisTargetTable table = scattered_targets(chart);
    std::vector<ais::TargetApproach> approaches;
    ais::measure_approaches(table, own_ship_in(chart), CollisionLimits{}, REPORTS_END_MS, approaches);
    platform::OverlayPlane& plane = platform::overlay(platform::OverlayLayer::ais_targets);
    for (auto _ : state) {
        plane.clear();
        ais::draw_targets(plane, chart, approaches);
    }
    state.counters["targets"] = double(approaches.size());
}
BENCHMARK(BM_draw_500_targets)->Unit(benchmark::kMicrosecond);

void BM_renew_500_targets_with_list(benchmark::State& state) {
    chartview::ChartView chart = test_support::region_view(2);
    AisTargetTable table = scattered_targets(chart);
    ais::OwnShip own = own_ship_in(chart);
    alarms::AlarmList alarms;
    std::vector<ais::TargetApproach> approaches;
    platform::OverlayPlane& plane = platform::overlay(platform::OverlayLayer::ais_targets);
    for (auto _ : state) {
        ais::measure_approaches(table, own, CollisionLimits{}, REPORTS_END_MS, approaches);
        ais::report_collision_alarms(alarms, approaches, REPORTS_END_MS);
        plane.clear();
        ais::draw_targets(plane, chart, approaches);
        ais::draw_target_list(plane, approaches);
    }
}
BENCHMARK(BM_renew_500_targets_with_list)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
