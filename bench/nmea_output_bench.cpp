// NMEA output to ten TCP readers on loopback, one of them stalled (connected,
// never reading): the time of one send of a renewal's sentences, and what stays
// queued for the stalled reader; and the recording screen's whole route work of
// a renewal with that output.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <chrono>
#include <thread>
#include <vector>

#include "line_test_support.h"
#include "platform/nmea_output.h"
#include "platform/overlay.h"
#include "route/autopilot_sentences.h"
#include "tests/support/chart_views.h"
#include "track/route_guidance.h"

namespace {

using gps_test::connect_loopback;

std::string renewal_sentences() {
    Route r{"", {{"A", 35.0f, 139.0f}, {"B", 35.2f, 139.0f}}};
    FollowingStep step;
    step.steering = steer_leg(r, 1, VesselFix{35.1f, 139.02f, 0.0f, 6.0f}, -6.0f, 0.1f);
    return route_sentences(r, step, 'A');
}

long max_rss_kb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The output listening on loopback with ten readers connected: nine that read
// all the time, one that never reads.
class TenReaders {
public:
    explicit TenReaders(std::string& error) : port_(gps_test::free_tcp_port()) {
        platform::NmeaOutputTarget target;
        platform::parse_nmea_output_target("tcp://127.0.0.1:" + std::to_string(port_), target, error);
        out = platform::open_nmea_output(target, error);
        if (!out) return;
        stalled_ = connect_loopback(port_);
        for (int i = 0; i < 9; ++i)
            readers_.emplace_back([this] {
                int fd = connect_loopback(port_);
                char buf[4096];
                timeval wait{0, 100000};
                setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
                while (!stop_ && ::recv(fd, buf, sizeof buf, 0) != 0) {
                }
                ::close(fd);
            });
        std::string sentences = renewal_sentences();
        while (out->reader_count() < 10) out->send(sentences);
    }
    ~TenReaders() {
        stop_ = true;
        for (auto& t : readers_) t.join();
        if (stalled_ >= 0) ::close(stalled_);
    }
    std::unique_ptr<platform::NmeaOutput> out;

private:
    int port_;
    int stalled_ = -1;
    std::atomic<bool> stop_{false};
    std::vector<std::thread> readers_;
};

void BM_SendToTenReadersOneStalled(benchmark::State& state) {
    std::string error;
    TenReaders ten(error);
    if (!ten.out) {
        state.SkipWithError(error.c_str());
        return;
    }
    platform::NmeaOutput& out = *ten.out;
    std::string sentences = renewal_sentences();
    long rss_before = max_rss_kb();
    size_t most_queued = 0;
    int64_t slowest_ns = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        out.send(sentences);
        slowest_ns = std::max(slowest_ns, int64_t((std::chrono::steady_clock::now() - start).count()));
        most_queued = std::max(most_queued, out.queued_bytes());
    }
    state.counters["readers"] = 10;
    state.counters["most_queued_bytes_all_readers"] = double(most_queued);
    state.counters["slowest_send_us"] = double(slowest_ns) / 1000;
    state.counters["max_rss_growth_kb"] = double(max_rss_kb() - rss_before);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sentences.size()) * 10);
}
BENCHMARK(BM_SendToTenReadersOneStalled)->UseRealTime();

// One renewal of the recording screen on a long leg, as the screen does it: the
// fix followed and its sentences sent (every iteration a new clock second), then
// the readout and the leg drawn anew; the slowest is what a renewal waits for.
void BM_RenewalRouteWorkWithTenReadersOneStalled(benchmark::State& state) {
    std::string error;
    TenReaders ten(error);
    if (!ten.out) {
        state.SkipWithError(error.c_str());
        return;
    }
    route::RouteSession routes;
    route::activate_route(routes, Route{"", {{"A", 35.30f, 139.70f}, {"B", 35.45f, 139.80f}}});
    chartview::ChartView chart = test_support::region_view(2);
    RouteGuidance guidance{chart, &routes, ten.out.get()};
    int64_t now_ms = 0, slowest_ns = 0;
    for (auto _ : state) {
        now_ms += 1000;
        VesselFix fix{35.35f, 139.74f, 25.0f, 6.0f};
        auto start = std::chrono::steady_clock::now();
        guide_by_fix(guidance, fix, -6.0f, 'A', now_ms);
        guide_by_renewal(guidance, fix, -6.0f, now_ms);
        slowest_ns = std::max(slowest_ns, int64_t((std::chrono::steady_clock::now() - start).count()));
    }
    platform::overlays_clear();
    state.counters["slowest_renewal_us"] = double(slowest_ns) / 1000;
    state.counters["queued_bytes"] = double(ten.out->queued_bytes());
}
BENCHMARK(BM_RenewalRouteWorkWithTenReadersOneStalled)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
