#pragma once
// Idle waits without a display, for the GPS tests and benchmark.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "platform/backend.h"
#include "platform/clock.h"

namespace gps_test {

// Idle waits that move the fake clock by their time-out, as a scripted run's
// wait step does; a capture source then hands over what fell due.
class FakeTimeBackend final : public platform::Backend {
public:
    void idle_wait(int max_ms) override {
        ++waits;
        if (on_wait) on_wait();
        platform::clock_advance_fake(max_ms > 0 ? max_ms : 1);
        platform::notify_clock_listeners();
    }
    void pump() override {}
    void wake() override {}
    int waits = 0;
    std::function<void()> on_wait; // run at every idle wait, before the clock moves
};

// Idle waits that really sleep until woken or timed out, as the window's do.
class RealTimeBackend final : public platform::Backend {
public:
    void idle_wait(int max_ms) override {
        std::unique_lock<std::mutex> lock(mutex_);
        woken_.wait_for(lock, std::chrono::milliseconds(max_ms), [this] { return wake_pending_; });
        wake_pending_ = false;
    }
    void pump() override {}
    void wake() override {
        std::lock_guard<std::mutex> lock(mutex_);
        wake_pending_ = true;
        woken_.notify_one();
    }

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    bool wake_pending_ = false;
};

} // namespace gps_test
