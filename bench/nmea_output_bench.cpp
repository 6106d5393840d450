// NMEA output to ten TCP readers on loopback, one of them stalled (connected,
// never reading): the time of one send of a renewal's sentences, and what stays
// queued for the stalled reader.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "line_test_support.h"
#include "platform/nmea_output.h"
#include "route/autopilot_sentences.h"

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

void BM_SendToTenReadersOneStalled(benchmark::State& state) {
    int port = gps_test::free_tcp_port();
    platform::NmeaOutputTarget target;
    std::string error;
    platform::parse_nmea_output_target("tcp://127.0.0.1:" + std::to_string(port), target, error);
    auto out = platform::open_nmea_output(target, error);
    if (!out) {
        state.SkipWithError(error.c_str());
        return;
    }
    int stalled = connect_loopback(port);
    std::atomic<bool> stop{false};
    std::vector<std::thread> readers;
    for (int i = 0; i < 9; ++i)
        readers.emplace_back([&] {
            int fd = connect_loopback(port);
            char buf[4096];
            timeval wait{0, 100000};
            setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            while (!stop && ::recv(fd, buf, sizeof buf, 0) != 0) {
            }
            ::close(fd);
        });
    std::string sentences = renewal_sentences();
    while (out->reader_count() < 10) out->send(sentences);
    long rss_before = max_rss_kb();
    size_t most_queued = 0;
    int64_t slowest_ns = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        out->send(sentences);
        slowest_ns = std::max(slowest_ns, int64_t((std::chrono::steady_clock::now() - start).count()));
        most_queued = std::max(most_queued, out->queued_bytes());
    }
    stop = true;
    for (auto& t : readers) t.join();
    ::close(stalled);
    state.counters["readers"] = 10;
    state.counters["most_queued_bytes_all_readers"] = double(most_queued);
    state.counters["slowest_send_us"] = double(slowest_ns) / 1000;
    state.counters["max_rss_growth_kb"] = double(max_rss_kb() - rss_before);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(sentences.size()) * 10);
}
BENCHMARK(BM_SendToTenReadersOneStalled)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
