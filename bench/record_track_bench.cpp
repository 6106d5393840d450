// A recording in progress on the real clock: a receiver sending one fix a second
// among other sentences at 4800 bit/s (a capture file replayed at its line rate),
// recorded into a log file until Escape. Reports the processor time of the whole
// program (every thread) as a share of one core, and per fix.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "chartview/chart_view.h"
#include "gps/gps_source_option.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/data_files.h"
#include "platform/keyboard.h"
#include "tests/gps/idle_backends.h"
#include "tests/gps/nmea_test_text.h"
#include "track/record_track.h"
#include "tests/support/chart_views.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int RECORDING_S = 15;

// The window's idle waits (sleeping until woken or timed out); once the recording
// has run its time they type Escape.
class EscapeAfter final : public platform::Backend {
public:
    explicit EscapeAfter(Clock::time_point escape_at) : escape_at_(escape_at) {}
    void idle_wait(int max_ms) override {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(escape_at_ - Clock::now()).count();
        sleeper_.idle_wait(int(std::clamp<int64_t>(left, 0, max_ms)));
        if (Clock::now() >= escape_at_) platform::key_push(platform::key_code::ESC);
    }
    void pump() override {}
    void wake() override { sleeper_.wake(); }

private:
    Clock::time_point escape_at_;
    gps_test::RealTimeBackend sleeper_;
};

// A second of a receiver's output: RMC, GGA, GSA and three GSV sentences, about
// 420 of the 480 bytes a second that 4800 bit/s carry, then a pause.
std::string receiver_second(int s) {
    char rmc[96], gga[96];
    int t = 3 * 3600 + s;
    std::snprintf(rmc, sizeof rmc, "GPRMC,%02d%02d%02d,A,%08.4f,N,%09.4f,E,004.5,012.0,030324,7.0,W", t / 3600,
                  t / 60 % 60, t % 60, 3522.5 + s * 0.0012, 13950.0 + s * 0.0003);
    std::snprintf(gga, sizeof gga, "GPGGA,%02d%02d%02d,%08.4f,N,%09.4f,E,1,08,0.9,5.0,M,39.0,M,,", t / 3600,
                  t / 60 % 60, t % 60, 3522.5 + s * 0.0012, 13950.0 + s * 0.0003);
    std::string second = gps_test::nmea(rmc) + gps_test::nmea(gga) +
                         gps_test::nmea("GPGSA,A,3,04,05,09,12,24,25,29,31,,,,,1.8,0.9,1.5") +
                         gps_test::nmea("GPGSV,3,1,12,04,45,120,42,05,30,045,40,09,60,300,45,12,15,200,35") +
                         gps_test::nmea("GPGSV,3,2,12,24,50,080,44,25,20,250,38,29,70,010,46,31,10,160,30") +
                         gps_test::nmea("GPGSV,3,3,12,02,05,330,,06,08,100,,17,03,270,,20,02,190,");
    return second + std::string(480 - second.size(), ' ');
}

void BM_cpu_of_a_recording_in_progress(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / "orika-record-bench";
    fs::remove_all(dir);
    fs::create_directories(dir / "GPSLG");
    std::ofstream capture(dir / "receiver.nmea", std::ios::binary);
    for (int s = 0; s < RECORDING_S + 10; ++s) capture << receiver_second(s);
    capture.close();
    platform::set_data_directory(dir.string());
    std::string error;
    gps::SerialPort port;
    if (!set_gps_source(port, "file:" + (dir / "receiver.nmea").string(), error)) return state.SkipWithError(error.c_str());
    const chartview::ChartView chart = test_support::view_around(139.5f, 35.24f, 18);
    const chartfiles::DangerTable no_dangers;
    track::ShipMarker ship_marker;
    track::TrackWriterState writer;
    float variation = -6.0f;
    for (auto _ : state) {
        auto start = Clock::now();
        platform::set_backend(std::make_unique<EscapeAfter>(start + std::chrono::seconds(RECORDING_S)));
        platform::key_push(platform::key_code::ENTER); // the default name
        platform::key_push(platform::key_code::ENTER); // and interval
        std::clock_t cpu_start = std::clock();
        record_track({chart, no_dangers, port, ship_marker, writer, variation});
        double cpu_s = double(std::clock() - cpu_start) / CLOCKS_PER_SEC;
        double wall_s = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["cpu_percent_of_a_core"] = 100.0 * cpu_s / wall_s;
        state.counters["cpu_us_per_fix"] = 1e6 * cpu_s / wall_s;
        state.counters["recorded_s"] = wall_s;
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_cpu_of_a_recording_in_progress)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
