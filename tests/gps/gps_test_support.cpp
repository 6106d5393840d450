/*
 * Gives the GPS tests their surroundings: a platform backend with fake or real waits, temporary
 * files, the data folder and a port opened on a capture. open_capture builds on TempFile: it
 * writes the text to a file of its own, makes that file the port's source and then opens the port.
 * The caller must keep the returned file for as long as the capture is needed.
 */
#include "gps_test_support.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <gtest/gtest.h>

#include "gps/gps_source_option.h"
#include "gps/serial_driver.h"
#include "platform/clock.h"

namespace gps_test {

FakeTimeBackend& use_fake_time() {
    // A clock that is already fake keeps its time, so a later call swaps the backend but does not
    // set the clock back to 10:00.
    if (!platform::clock_is_fake()) {
        platform::LocalTime start{2024, 5, 1, 10, 0, 0};
        platform::clock_use_fake(platform::local_time_to_seconds(start) * 1000);
    }
    auto backend = std::make_unique<FakeTimeBackend>();
    FakeTimeBackend& b = *backend;
    platform::set_backend(std::move(backend));
    return b;
}

RealTimeBackend& use_real_time() {
    auto backend = std::make_unique<RealTimeBackend>();
    RealTimeBackend& b = *backend;
    platform::set_backend(std::move(backend));
    return b;
}

TempFile::TempFile(const std::string& content) {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path();
    path_ = (dir / ("orika-gps-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    std::to_string(counter++) + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
                .string();
    // The stream is a temporary, so the content is flushed and the file closed by the end of this
    // statement, before the path is used.
    std::ofstream(path_, std::ios::binary) << content;
}

TempFile::~TempFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

std::filesystem::path data_dir() { return std::filesystem::path(GPS_TEST_DATA_DIR); }

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::unique_ptr<TempFile> open_capture(gps::SerialPort& port, const std::string& content) {
    auto file = std::make_unique<TempFile>(content);
    std::string error;
    EXPECT_TRUE(set_gps_source(port, "file:" + file->path(), error)) << error;
    EXPECT_NE(serial_open(port, &serial_config, chartview::ChartView{}), nullptr) << serial_open_error(port);
    return file;
}

} // namespace gps_test
