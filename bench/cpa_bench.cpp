// Closest approach of a full target table at one own-ship update: CPA and TCPA of
// MAX_AIS_TARGETS targets scattered over 20 miles round the own ship, each
// reckoned from its last report, and the danger rule for each.
#include <benchmark/benchmark.h>

#include <random>

#include "ais/closest_approach.h"
#include "ais/target_table.h"

namespace {

constexpr int64_t REPORTS_END_MS = 10000;

AisTargetTable full_table() {
    AisTargetTable table;
    std::mt19937 random(14);
    std::uniform_real_distribution<float> offset(-1.0f / 3, 1.0f / 3), speed(0, 25), course(0, 360);
    for (uint32_t mmsi = 1; mmsi <= MAX_AIS_TARGETS; ++mmsi) {
        AisTarget t;
        t.mmsi = mmsi;
        t.has_position = t.has_speed = t.has_course = true;
        t.lat = 35.2f + offset(random);
        t.lon = 139.7f + offset(random);
        t.speed = speed(random);
        t.course = course(random);
        t.reported_ms = int64_t(mmsi % 10) * 1000; // reckoned up to ten seconds on
        t.status = int(mmsi % 16);
        table.targets.push_back(t);
    }
    return table;
}

void BM_cpa_of_all_targets(benchmark::State& state) {
    AisTargetTable table = full_table();
    Motion own{35.2f, 139.7f, 6.5f, 210.0f};
    CollisionLimits limits;
    int dangerous = 0;
    for (auto _ : state) {
        dangerous = 0;
        OwnShipFrame frame = own_ship_frame(own);
        for (const AisTarget& t : table.targets) {
            std::optional<Motion> motion = motion_of_target(t, REPORTS_END_MS);
            if (!motion) continue;
            dangerous += is_dangerous(closest_approach(frame, *motion), own.speed, t.status, limits);
        }
        benchmark::DoNotOptimize(dangerous);
        own.course += 0.1f; // a new own-ship update each time
    }
    state.counters["targets"] = double(table.targets.size());
    state.counters["dangerous"] = dangerous;
}
BENCHMARK(BM_cpa_of_all_targets)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
