// libFuzzer target: arbitrary bytes as a file: capture through the whole receive
// path on the fake clock, as the program reads it: the capture tape loaded from
// the file (an empty one too), the port opened, the ring filled by the paced
// source as the clock moves, read_rmc_sentence and parse_rmc over it, the port
// closed and opened again (the tape going on where it stopped). Built by the fuzz
// build (fuzz/run.sh, Clang), which also runs it.
//
// Input: two control bytes, then the capture.
//   byte 0  the port is closed and opened again after every (1 + byte 0 % 4) reads
//   byte 1  it stays closed (byte 1 % 4) seconds each time, the clock moving on
//
// Each input is read three times: with the port open throughout, as the one-shot
// fix does; the same with a companion taking the AIS lines and the instruments'
// sentences, as the recording screen does, which must take the same sentences at the same moments; and with
// the reopenings, which until either read times out must take the same sentences
// as the first: what was received but not read at a close is played again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gps/instrument_feed.h"
#include "gps/nmea_reader.h"
#include "gps/sentence_collector.h"
#include "gps/serial_driver.h"
#include "gps/serial_port.h"
#include "gps_test_support.h"
#include "navmath/coordinate_text.h"
#include "platform/clock.h"
#include "taken_sentence_check.h"

namespace {

constexpr int64_t START_MS = 1714557600000; // 2024-05-01 10:00:00 UTC, every input alike
constexpr int64_t LINE_BYTES_PER_SECOND = 480;

struct Read {
    int result;
    std::string sentence;
    int64_t at_ms;
    bool operator==(const Read&) const = default;
};

// The recording screen's companion without its screen: takes the "!" lines and
// the other sentences than RMC, these into the instruments' store.
class CompanionLineTaker final : public ReaderCompanion {
public:
    void take_line(std::string_view line) override {
        if (line.empty() || (line.front() != '!' && (line.front() != '$' || names_rmc(line)))) __builtin_trap();
        for (char c : line)
            if (uint8_t(c) < 0x20 || c == 0x7F) __builtin_trap();
        if (line.front() == '$') instruments::take_sentence(store_, line, instruments::GPS_STREAM, platform::clock_now_ms());
    }
    bool take_key(int) override { return false; }
    bool poll() override { return false; }

private:
    instruments::InstrumentStore store_;
};

// Reads until the whole capture is due and the reader has timed out after it,
// closing and reopening the port after every reopen_every reads (0: never).
std::vector<Read> read_capture(const std::string& capture, ReaderCompanion* companion, int reopen_every, int closed_s) {
    platform::clock_use_fake(START_MS);
    gps::SerialPort port;
    auto file = gps_test::open_capture(port, capture);
    if (!port.open) __builtin_trap();
    int64_t due_ms = int64_t(capture.size()) * 1000 / LINE_BYTES_PER_SECOND;
    int64_t closed_ms = 0;
    std::vector<Read> reads;
    float variation = -6.0f;
    while (platform::clock_now_ms() - closed_ms < START_MS + due_ms + (READ_TIMEOUT_S + 2) * 1000) {
        NmeaSentence sentence;
        int result = read_rmc_sentence(port, sentence, companion);
        if (result != RMC_READ_OK && result != RMC_READ_TIMEOUT) __builtin_trap();
        reads.push_back({result, std::string(sentence.view()), platform::clock_now_ms()});
        if (result == RMC_READ_OK) {
            gps_test::check_taken_rmc(sentence.view(), capture);
            RmcFields fields;
            if (parse_rmc(sentence.view(), fields, variation)) {
                volatile float sink = parse_nmea_latitude(fields.lat_text, fields.lat_hemisphere) +
                                      parse_nmea_longitude(fields.lon_text, fields.lon_hemisphere);
                (void)sink;
            }
            if (!(std::fabs(variation) <= 180.0f)) __builtin_trap();
        } else if (sentence.length != 0) {
            __builtin_trap();
        }
        if (reopen_every && reads.size() % size_t(reopen_every) == 0) {
            serial_close(port, &serial_config);
            platform::clock_advance_fake(closed_s * 1000);
            platform::notify_clock_listeners();
            closed_ms += closed_s * 1000;
            if (!serial_open(port, &serial_config, chartview::ChartView{})) __builtin_trap();
        }
    }
    serial_close(port, &serial_config);
    return reads;
}

} // namespace

// Idle waits that move the fake clock, as a scripted run's do.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gps_test::use_fake_time();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int reopen_every = 1 + data[0] % 4;
    const int closed_s = data[1] % 4;
    const std::string capture(reinterpret_cast<const char*>(data + 2), size - 2);

    std::vector<Read> throughout = read_capture(capture, nullptr, 0, 0);
    CompanionLineTaker companion;
    if (read_capture(capture, &companion, 0, 0) != throughout) __builtin_trap();
    std::vector<Read> reopened = read_capture(capture, nullptr, reopen_every, closed_s);
    for (size_t i = 0; i < throughout.size() && i < reopened.size(); ++i) {
        if (throughout[i].result != RMC_READ_OK || reopened[i].result != RMC_READ_OK) break;
        if (throughout[i].sentence != reopened[i].sentence) __builtin_trap();
    }
    return 0;
}
