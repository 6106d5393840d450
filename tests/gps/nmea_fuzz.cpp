// libFuzzer target: arbitrary receiver bytes through the program's own path, a
// capture file on the fake clock -> receive ring -> read_rmc_sentence -> parse_rmc
// -> the coordinate and number readers. Built by the fuzz build (fuzz/run.sh,
// Clang), which also runs it.
//
// Input: two control bytes, then the bytes the receiver sends.
//   byte 0  odd: lead with filler so that the first (byte 0 >> 1) bytes fill the
//           ring up to its end and the rest wrap round to its start
//   byte 1  how far the clock moves at each idle wait while bytes are still coming
//           (2 to 101 ms, one to about fifty bytes at 4800 bit/s), so that
//           sentences arrive cut at every possible place
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "gps/gps_source_option.h"
#include "gps/nmea_reader.h"
#include "gps/serial_driver.h"
#include "navmath/coordinate_text.h"
#include "navmath/decimal_text.h"
#include "platform/backend.h"
#include "platform/clock.h"

namespace {

constexpr int64_t LINE_BYTES_PER_SECOND = 480;
constexpr int64_t LINE_START_MS = 1714557600000; // 2024-05-01 10:00 UTC

// Idle waits on the fake clock: while the capture is still coming the clock moves
// by the chosen step (never more than the wait's time-out), afterwards by the
// whole time-out, so that the reader's final time-out costs a few waits.
class SteppedFakeTime final : public platform::Backend {
public:
    void idle_wait(int max_ms) override {
        int64_t step = platform::clock_now_ms() < delivered_by_ms ? std::min<int64_t>(step_ms, max_ms) : max_ms;
        platform::clock_advance_fake(std::max<int64_t>(step, 1));
        platform::notify_clock_listeners();
    }
    void pump() override {}
    void wake() override {}

    int64_t step_ms = 100;
    int64_t delivered_by_ms = 0;
};

SteppedFakeTime& fake_time() {
    static SteppedFakeTime* time = [] {
        platform::clock_use_fake(LINE_START_MS);
        auto backend = std::make_unique<SteppedFakeTime>();
        SteppedFakeTime* b = backend.get();
        platform::set_backend(std::move(backend));
        return b;
    }();
    return *time;
}

// The capture file the GPS source replays: one per fuzzing process, rewritten per
// input, removed when the process ends.
struct CaptureFile {
    CaptureFile() : path((std::filesystem::temp_directory_path() / ("orika-nmea-fuzz-" + std::to_string(::getpid()))).string()) {
        std::string error;
        if (!set_gps_source("file:" + path, error)) std::abort();
    }
    ~CaptureFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    const std::string path;
};

const std::string& capture_path() {
    static const CaptureFile file;
    return file.path;
}

bool terminated_within(const char* text, size_t capacity) { return std::memchr(text, '\0', capacity) != nullptr; }

// A sentence taken is one line exactly as received: "$", no other "$", the line
// feed last; a NUL byte received inside the line ends the text early. The parsed
// fields stay within their arrays.
void check_sentence(std::string_view received) {
    if (!terminated_within(rmc_sentence, NMEA_LINE_SIZE)) __builtin_trap();
    std::string_view sentence(rmc_sentence);
    if (sentence.empty() || sentence.front() != '$') __builtin_trap();
    if (sentence.size() >= 6 && sentence.substr(3, 3) != "RMC") __builtin_trap();
    if (sentence.find('$', 1) != std::string_view::npos) __builtin_trap();
    size_t line_feed = sentence.find('\n');
    if (line_feed != std::string_view::npos && line_feed != sentence.size() - 1) __builtin_trap();
    std::string as_received(sentence);
    if (line_feed == std::string_view::npos) as_received += '\0';
    if (received.find(as_received) == std::string_view::npos) __builtin_trap();

    RmcFields fields;
    std::memset(&fields, 0xA5, sizeof fields);
    float variation = -6.0f;
    int valid = parse_rmc(&fields, &variation);
    if (!terminated_within(fields.utc_time, sizeof fields.utc_time)) __builtin_trap();
    if (!valid) return;
    for (const char* field : {fields.lat_text, fields.lon_text, fields.speed_text, fields.course_text})
        if (!terminated_within(field, RMC_FIELD_SIZE)) __builtin_trap();
    if (!terminated_within(fields.lat_hemisphere, 2) || !terminated_within(fields.lon_hemisphere, 2)) __builtin_trap();

    volatile float sink = parse_nmea_latitude(fields.lat_text, fields.lat_hemisphere) +
                          parse_nmea_longitude(fields.lon_text, fields.lon_hemisphere) +
                          float(read_decimal(fields.speed_text)) + float(read_decimal(fields.course_text)) + variation;
    (void)sink;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    SteppedFakeTime& time = fake_time();
    size_t before_end = data[0] >> 1;
    size_t filler = (data[0] & 1) ? RX_RING_SIZE - before_end : 0;
    time.step_ms = 2 + data[1] % 100;
    std::string_view received(reinterpret_cast<const char*>(data + 2), size - 2);

    {
        std::ofstream capture(capture_path(), std::ios::binary | std::ios::trunc);
        capture << std::string(filler, 'x') << received;
    }
    int64_t opened_ms = platform::clock_now_ms();
    serial_handle = serial_open(&serial_config);
    if (!serial_handle) std::abort();
    int64_t line_bytes = int64_t(filler + received.size());
    time.delivered_by_ms = opened_ms + (line_bytes * 1000 + LINE_BYTES_PER_SECOND - 1) / LINE_BYTES_PER_SECOND;
    if (filler) {
        // The filler arrives at once (the reader would only skip it), up to the ring's high-water mark.
        platform::clock_advance_fake(int64_t(filler) * 1000 / LINE_BYTES_PER_SECOND);
        platform::notify_clock_listeners();
    }

    // Every sentence the reader takes, until it has waited in vain after the last byte.
    for (;;) {
        int result = read_rmc_sentence();
        if (result == RMC_READ_OK)
            check_sentence(received);
        else if (result != RMC_READ_TIMEOUT)
            __builtin_trap(); // no key was pressed
        else if (platform::clock_now_ms() > time.delivered_by_ms)
            break;
    }
    serial_close(&serial_config);
    return 0;
}
