// The receive path with the instruments' sentences beside RMC, from memory on
// the fake clock: sentences a second through the serial ring, the reader, and
// either the RMC parser or the recording's companion and the instrument store;
// against RMC alone through the same path, and the mixed stream with no
// companion (as --classic reads it). Run it on one core (taskset -c 1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "chartview/chart_view.h"
#include "gps/gps_source_option.h"
#include "gps/instrument_store.h"
#include "gps/nmea_reader.h"
#include "gps/serial_driver.h"
#include "gps/serial_port.h"
#include "live/live_recording.h"
#include "navmath/coordinate_text.h"
#include "navmath/decimal_text.h"
#include "navmath/nmea_checksum.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "tests/gps/idle_backends.h"

namespace {

std::string sentence(const std::string& body) {
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", nmea_checksum(body.data(), body.data() + body.size()));
    return "$" + body + tail;
}

// One second of a boat's stream: the receiver's RMC, GGA, GSA, VTG and ZDA, the
// compass's HDT, HDG and HDM, the sounder's DBT and DPT, the wind, the log and
// the water temperature; the figures change from second to second.
std::vector<std::string> second_of(int s, bool rmc_only) {
    char rmc[128];
    std::snprintf(rmc, sizeof rmc, "GPRMC,0300%02d.00,A,3522.%04d,N,13950.0000,E,006.0,%05.1f,030324,,,D", s % 60,
                  5000 + s % 1000, double(s % 360));
    if (rmc_only) return {sentence(rmc)};
    char t[16];
    std::snprintf(t, sizeof t, "0300%02d.00", s % 60);
    std::string time = t, a = std::to_string(s % 360), d = std::to_string(10 + s % 7) + ".3";
    return {sentence("GPGGA," + time + ",3522.5000,N,13950.0000,E,2,09,0.8,12.0,M,36.7,M,,0000"),
            sentence("GPGSA,A,3,02,05,07,09,13,16,20,26,30,,,,1.5,0.8,1.2"),
            sentence("GPVTG," + a + ".0,T," + a + ".4,M,006.0,N,011.1,K,D"),
            sentence(rmc),
            sentence("HEHDT," + a + ".5,T"),
            sentence("HCHDG," + a + ".1,0.5,E,7.1,W"),
            sentence("HCHDM," + a + ".6,M"),
            sentence("SDDBT,40.0,f," + d + ",M,6.7,F"),
            sentence("SDDPT," + d + ",0.5"),
            sentence("WIMWV,045.0,R,12.5,N,A"),
            sentence("WIMWV,310.0,T,6.2,M,A"),
            sentence("VWVHW,,T,,M,5.4,N,10.0,K"),
            sentence("YXMTW,18.5,C"),
            sentence("GPZDA," + time + ",03,03,2024,00,00")};
}

std::string capture_path(bool rmc_only) {
    std::string bytes;
    for (int s = 0; s < 3600; ++s)
        for (const std::string& line : second_of(s, rmc_only)) bytes += line;
    auto path = std::filesystem::temp_directory_path() /
                (rmc_only ? "orika-rmc-alone-bench.nmea" : "orika-instruments-bench.nmea");
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// The whole lines waiting in the ring up to the end of its last RMC sentence,
// which the reader takes before it returns with that sentence, and how many of
// them are RMC.
struct Waiting {
    size_t lines = 0, rmc = 0;
};
Waiting lines_waiting(const SerialPeek& p) {
    std::string bytes(reinterpret_cast<const char*>(p.first), p.first_count);
    bytes.append(reinterpret_cast<const char*>(p.second), p.second_count);
    Waiting w, upto_last_rmc;
    size_t start = 0;
    for (size_t cr; (cr = bytes.find('\r', start)) != std::string::npos; start = cr + 1) {
        ++w.lines;
        size_t dollar = bytes.find('$', start);
        if (dollar < cr && bytes.compare(dollar + 3, 3, "RMC") == 0) {
            ++w.rmc;
            upto_last_rmc = w;
        }
    }
    return upto_last_rmc;
}

enum class Stream { rmc_alone, mixed_with_companion, mixed_classic };

// numbers: the RMC sentences' position, speed and course read as numbers, as the
// recording reads those of every fix.
void BM_receive_path(benchmark::State& state, Stream stream, bool numbers) {
    if (!platform::clock_is_fake()) platform::clock_use_fake(platform::clock_now_ms());
    platform::set_backend(std::make_unique<gps_test::FakeTimeBackend>());
    const std::string path = capture_path(stream == Stream::rmc_alone);
    gps::SerialPort port;
    std::string error;
    auto open = [&] {
        if (!set_gps_source(port, "file:" + path, error)) return false;
        serial_open(port, &serial_config, chartview::ChartView{});
        return port.open;
    };
    if (!open()) return state.SkipWithError(error.c_str());
    ais::LiveNavigation live;
    instruments::InstrumentStore store;
    chartview::ChartView chart;
    alarms::AlarmList alarms;
    ais::LiveRecording companion(live, store, chart, alarms);
    ReaderCompanion* reader_companion = stream == Stream::mixed_with_companion ? &companion : nullptr;
    int64_t sentences = 0, bytes = 0;
    float sink = 0;
    NmeaSentence sentence;
    for (auto _ : state) {
        // Fill the ring as the reader thread would, then take every whole sentence in it.
        state.PauseTiming();
        platform::clock_advance_fake(30 * 1000);
        platform::notify_clock_listeners();
        SerialPeek p = serial_peek(port);
        Waiting waiting = lines_waiting(p);
        if (waiting.rmc == 0) { // the capture has been read: play it again from its start
            serial_close(port, &serial_config);
            if (!open()) return state.SkipWithError(error.c_str());
            state.ResumeTiming();
            continue;
        }
        size_t before = p.first_count + p.second_count;
        state.ResumeTiming();
        for (size_t i = 0; i < waiting.rmc; ++i) {
            if (read_rmc_sentence(port, sentence, reader_companion) != RMC_READ_OK)
                return state.SkipWithError("a sentence was not taken");
            RmcFields fields;
            float variation = -6.0f;
            if (parse_rmc(sentence.view(), fields, variation) && numbers)
                sink += parse_nmea_latitude(fields.lat_text, fields.lat_hemisphere) +
                        parse_nmea_longitude(fields.lon_text, fields.lon_hemisphere) +
                        float(read_decimal(fields.speed_text)) + float(read_decimal(fields.course_text));
            benchmark::DoNotOptimize(fields);
        }
        state.PauseTiming();
        SerialPeek after = serial_peek(port);
        bytes += int64_t(before - after.first_count - after.second_count);
        sentences += int64_t(waiting.lines);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sink);
    benchmark::DoNotOptimize(store);
    serial_close(port, &serial_config);
    state.SetItemsProcessed(sentences);
    state.SetBytesProcessed(bytes);
    state.counters["sentences_per_s"] = benchmark::Counter(double(sentences), benchmark::Counter::kIsRate);
    state.counters["ns_per_sentence"] =
        benchmark::Counter(double(sentences), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}
BENCHMARK_CAPTURE(BM_receive_path, rmc_alone, Stream::rmc_alone, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_receive_path, rmc_alone_with_numbers, Stream::rmc_alone, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_receive_path, all_types_with_instruments, Stream::mixed_with_companion, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_receive_path, all_types_classic, Stream::mixed_classic, true)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
