// Clock-paced streams (capture files, the simulator) handed to the sink as their
// bytes fall due: by a thread on the real clock, by the clock listener on the
// fake clock of a scripted run, so that such runs are repeatable to the byte.
#include <algorithm>
#include <climits>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/gps_source/gps_source.h"
#include "platform/gps_source/line_end.h"
#include "platform/gps_source/stop_signal.h"
#include "platform/idle.h"

namespace platform {
namespace {

// While the ring is at its high-water mark the reader looks this often whether it has room again.
constexpr int THROTTLE_POLL_MS = 100;
// The longest sleep between two looks at the clock.
constexpr int64_t MAX_SLEEP_MS = 1000;

class PacedSource;
// Fake clock only, touched by the main thread alone: the GPS's and the AIS receiver's.
std::vector<PacedSource*> listening_sources;

class PacedSource final : public GpsSource {
public:
    PacedSource(std::unique_ptr<PacedStream> stream, GpsByteSink& sink) : stream_(std::move(stream)), sink_(sink) {
        if (clock_is_fake()) {
            static bool registered = false;
            if (!registered) add_clock_listener(on_clock_moved);
            registered = true;
            listening_sources.push_back(this);
            deliver(clock_now_ms());
        } else {
            thread_ = std::thread([this] { run(); });
        }
    }

    ~PacedSource() override {
        std::erase(listening_sources, this);
        if (thread_.joinable()) {
            stop_.raise();
            thread_.join();
        }
    }

private:
    static void on_clock_moved() {
        for (PacedSource* source : listening_sources) source->deliver(clock_now_ms());
    }

    // Everything due by now_ms that the ring takes before its high-water mark.
    void deliver(int64_t now_ms) {
        bool line_end = false;
        while (!sink_.at_high_water()) {
            uint8_t buf[4096];
            size_t n = stream_->take_due(now_ms, buf, std::min(sizeof buf, sink_.free_space()));
            if (n == 0) break;
            sink_.store(buf, n);
            line_end = line_end || find_line_end(buf, n);
        }
        bool held = sink_.at_high_water();
        if (held != throttled_) sink_.throttled(throttled_ = held);
        if (line_end || held) idle_wake();
    }

    void run() {
        for (;;) {
            int64_t now = clock_now_ms();
            deliver(now);
            int64_t sleep = throttled_ ? THROTTLE_POLL_MS
                                       : std::clamp<int64_t>(stream_->next_line_end_ms() - now, 1, MAX_SLEEP_MS);
            if (stop_.wait(int(sleep))) break;
        }
    }

    std::unique_ptr<PacedStream> stream_;
    GpsByteSink& sink_;
    bool throttled_ = false;
    StopSignal stop_;
    std::thread thread_;
};

} // namespace

std::unique_ptr<GpsSource> open_paced_source(std::unique_ptr<PacedStream> stream, GpsByteSink& sink) {
    return std::make_unique<PacedSource>(std::move(stream), sink);
}

} // namespace platform
