// The GPS input: RMC sentences read from the receive ring and parsed, from memory
// (sentences a second on one core, real receivers' sentences); and, on the real
// clock, the processor time spent waiting for a silent receiver and the time from
// a sentence's last byte reaching the source to the fix shown on the screen.
//
// The real-clock measurements come first: the throughput runs on the fake clock of
// scripted runs, which stays on for the rest of the program.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "chartview/chart_view.h"
#include "gps/current_position.h"
#include "gps/gps_source_option.h"
#include "gps/serial_port.h"
#include "navmath/nmea_checksum.h"
#include "gps/nmea_reader.h"
#include "gps/sentence_collector.h"
#include "gps/serial_driver.h"
#include "navmath/coordinate_text.h"
#include "navmath/decimal_text.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "tests/gps/idle_backends.h"
#include "tests/support/chart_views.h"

namespace {

const std::filesystem::path CAPTURES = std::filesystem::path(__FILE__).parent_path() / "../tests/gps/data";

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

bool set_source(gps::SerialPort& port, const std::string& text, benchmark::State& state) {
    std::string error;
    if (set_gps_source(port, text, error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

int udp_port_of_nobody() {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// Waiting for a receiver that says nothing: three time-outs, about ten seconds.
void BM_cpu_waiting_for_a_silent_receiver(benchmark::State& state) {
    if (platform::clock_is_fake()) return state.SkipWithError("needs the real clock");
    platform::set_backend(std::make_unique<gps_test::RealTimeBackend>());
    gps::SerialPort port;
    if (!set_source(port, "udp://127.0.0.1:" + std::to_string(udp_port_of_nobody()), state)) return;
    for (auto _ : state) {
        serial_open(port, &serial_config, chartview::ChartView{});
        if (!port.open) return state.SkipWithError(serial_open_error(port));
        auto wall_start = std::chrono::steady_clock::now();
        std::clock_t cpu_start = std::clock();
        NmeaSentence sentence;
        for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(read_rmc_sentence(port, sentence));
        double cpu_s = double(std::clock() - cpu_start) / CLOCKS_PER_SEC;
        double wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
        serial_close(port, &serial_config);
        state.counters["cpu_percent_of_a_core"] = 100.0 * cpu_s / wall_s;
        state.counters["waited_s"] = wall_s;
    }
}
BENCHMARK(BM_cpu_waiting_for_a_silent_receiver)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The current position screen with a receiver on UDP: from the datagram that ends
// the RMC sentence to the screen's return with the fix shown and the mark drawn.
void BM_latency_last_byte_to_fix_on_screen(benchmark::State& state) {
    if (platform::clock_is_fake()) return state.SkipWithError("needs the real clock");
    platform::set_backend(std::make_unique<gps_test::RealTimeBackend>());
    const chartview::ChartView chart = test_support::view_around(139.45f, 35.20f, 30.0f);
    const int udp_port = udp_port_of_nobody();
    gps::SerialPort port;
    if (!set_source(port, "udp://127.0.0.1:" + std::to_string(udp_port), state)) return;
    const std::string body = "GPRMC,123519,A,3520.000,N,13945.000,E,5.5,350.0,230394,7.0,W";
    char checksum[8];
    std::snprintf(checksum, sizeof checksum, "*%02X\r\n", nmea_checksum(body.data(), body.data() + body.size()));
    const std::string head = "$" + body.substr(0, 40);
    const std::string tail = body.substr(40) + checksum;
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(udp_port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    double worst_us = 0, total_us = 0;
    for (auto _ : state) {
        std::chrono::steady_clock::time_point sent;
        std::thread receiver([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ::sendto(fd, head.data(), head.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            sent = std::chrono::steady_clock::now();
            ::sendto(fd, tail.data(), tail.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        });
        float variation = -6.0f;
        show_current_position(chart, port, variation);
        auto shown = std::chrono::steady_clock::now();
        receiver.join();
        double us = std::chrono::duration<double, std::micro>(shown - sent).count();
        worst_us = std::max(worst_us, us);
        total_us += us;
    }
    ::close(fd);
    state.counters["mean_us"] = total_us / double(state.iterations());
    state.counters["worst_us"] = worst_us;
}
BENCHMARK(BM_latency_last_byte_to_fix_on_screen)->Iterations(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// The real captures' sentences that the reader takes (whole, no control
// characters), each one a line, as one capture file.
std::string rmc_capture_path() {
    static std::string path;
    if (!path.empty()) return path;
    std::string kept;
    std::istringstream in(read_file(CAPTURES / "rmc_real.txt"));
    for (std::string line; std::getline(in, line);) {
        bool control = std::any_of(line.begin(), line.end(), [](char c) { return uint8_t(c) < 0x20 || c == 0x7F; });
        if (control || line.size() + 2 >= size_t(NMEA_LINE_SIZE) || !is_whole_rmc(line)) continue;
        kept += line + "\r\n";
    }
    path = (std::filesystem::temp_directory_path() / "orika-rmc-bench.nmea").string();
    std::ofstream(path, std::ios::binary) << kept;
    return path;
}

template <bool TO_NUMBERS>
void BM_read_and_parse_rmc(benchmark::State& state) {
    if (!platform::clock_is_fake()) platform::clock_use_fake(platform::clock_now_ms());
    platform::set_backend(std::make_unique<gps_test::FakeTimeBackend>());
    // The captures are found from this file's path as the compiler saw it, which
    // may be relative to the build directory; without them nothing would be timed.
    if (std::filesystem::file_size(rmc_capture_path()) == 0)
        return state.SkipWithError("no RMC sentences: tests/gps/data not found (run from the build's bench folder)");
    gps::SerialPort port;
    if (!set_source(port, "file:" + rmc_capture_path(), state)) return;
    serial_open(port, &serial_config, chartview::ChartView{});
    if (!port.open) return state.SkipWithError(serial_open_error(port));
    int64_t sentences = 0;
    float sink = 0;
    NmeaSentence sentence;
    for (auto _ : state) {
        // Fill the ring as the reader thread would, then take every whole sentence in it.
        state.PauseTiming();
        platform::clock_advance_fake(60 * 1000);
        platform::notify_clock_listeners();
        SerialPeek p = serial_peek(port);
        // Each line ends in CR LF, and its CR ends the sentence.
        size_t lines = size_t(std::count(p.first, p.first + p.first_count, '\r') +
                              std::count(p.second, p.second + p.second_count, '\r'));
        if (lines == 0) { // the capture has been read: load it again and play it from its start
            serial_close(port, &serial_config);
            if (!set_source(port, "file:" + rmc_capture_path(), state)) return;
            serial_open(port, &serial_config, chartview::ChartView{});
            state.ResumeTiming();
            continue;
        }
        state.ResumeTiming();
        for (size_t i = 0; i < lines; ++i) {
            if (read_rmc_sentence(port, sentence) != RMC_READ_OK) return state.SkipWithError("a sentence was not taken");
            RmcFields fields;
            float variation = -6.0f;
            if (parse_rmc(sentence.view(), fields, variation) && TO_NUMBERS)
                sink += parse_nmea_latitude(fields.lat_text, fields.lat_hemisphere) +
                        parse_nmea_longitude(fields.lon_text, fields.lon_hemisphere) +
                        float(read_decimal(fields.speed_text)) + float(read_decimal(fields.course_text));
            benchmark::DoNotOptimize(fields);
        }
        sentences += int64_t(lines);
    }
    benchmark::DoNotOptimize(sink);
    serial_close(port, &serial_config);
    state.SetItemsProcessed(sentences);
    state.counters["sentences_per_s"] = benchmark::Counter(double(sentences), benchmark::Counter::kIsRate);
}
BENCHMARK_TEMPLATE(BM_read_and_parse_rmc, false)->Name("read_rmc_sentence+parse_rmc");
BENCHMARK_TEMPLATE(BM_read_and_parse_rmc, true)->Name("read_rmc_sentence+parse_rmc+numbers");

} // namespace

BENCHMARK_MAIN();
