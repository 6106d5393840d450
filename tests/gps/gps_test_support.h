#pragma once
// Shared pieces of the GPS tests: idle waits without a display, capture files.
#include <filesystem>
#include <memory>
#include <string>

#include "gps/serial_port.h"
#include "idle_backends.h"

namespace gps_test {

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

// Makes a capture file holding content the port's source and opens the port,
// which stays open until closed; the file lives as long as the result.
std::unique_ptr<TempFile> open_capture(gps::SerialPort& port, const std::string& content);

} // namespace gps_test
