#pragma once
// Shared pieces of the GPS tests: idle waits without a display, capture files.
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

#include "platform/backend.h"

namespace gps_test {

// Idle waits that move the fake clock by their time-out, as a scripted run's
// wait step does; the capture source then hands over what fell due.
class FakeTimeBackend final : public platform::Backend {
public:
    void idle_wait(int max_ms) override;
    void pump() override {}
    void wake() override {}
    int waits = 0;
    std::function<void()> on_wait; // run at every idle wait, before the clock moves
};

// Idle waits that really sleep until woken or timed out, as the window does.
class RealTimeBackend final : public platform::Backend {
public:
    void idle_wait(int max_ms) override;
    void pump() override {}
    void wake() override;

private:
    std::mutex mutex_;
    std::condition_variable woken_;
    bool wake_pending_ = false;
};

// Installs a fake-time backend and the fake clock (once per test program) and
// returns the backend.
FakeTimeBackend& use_fake_time();
RealTimeBackend& use_real_time();

// A file of its own below the system's temporary folder, removed at the end.
class TempFile {
public:
    explicit TempFile(const std::string& content);
    ~TempFile();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The test data folder (the real captures).
std::filesystem::path data_dir();
std::string read_file(const std::filesystem::path& path);

// Sets the --gps source to a capture file holding content and opens the port.
// The port stays open until close_port(); the file lives as long as the result.
std::unique_ptr<TempFile> open_capture(const std::string& content);
void close_port();

} // namespace gps_test
