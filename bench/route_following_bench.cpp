// Route following's share of one renewal: the active leg against the fix (with the
// leg change when a waypoint is reached) and the autopilot's RMB, APB and XTE.
#include <benchmark/benchmark.h>

#include "route/autopilot_sentences.h"
#include "route/route_following.h"

namespace {

// A zig-zag of 20 legs of about a mile across Tokyo Bay.
Route zig_zag() {
    Route r{"bench", {}};
    for (int i = 0; i <= 20; ++i)
        r.points.push_back({"WP" + std::to_string(i), 35.0f + i / 60.0f, 139.7f + (i % 2) / 60.0f});
    return r;
}

// Fixes a tenth of a mile apart along the route, so the legs change as at sea.
void BM_RenewalWithRouteFollowing(benchmark::State& state) {
    Route r = zig_zag();
    RouteProgress progress;
    int step = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const Waypoint& from = r.points[size_t(progress.leg - 1)];
        const Waypoint& to = r.points[size_t(progress.leg)];
        float f = float(step++ % 10) / 10.0f;
        VesselFix fix{from.lat + (to.lat - from.lat) * f + 0.0005f, from.lon + (to.lon - from.lon) * f, 20.0f, 6.0f};
        FollowingStep s = follow_route(r, progress, fix, -6.0f, DEFAULT_ARRIVAL_RADIUS_NM);
        std::string sentences = route_sentences(r, s, 'A');
        bytes += sentences.size();
        benchmark::DoNotOptimize(sentences.data());
        if (progress.ended) progress = RouteProgress{};
    }
    state.counters["bytes_per_renewal"] = double(bytes) / double(state.iterations());
}
BENCHMARK(BM_RenewalWithRouteFollowing);

} // namespace

BENCHMARK_MAIN();
