// libFuzzer target: arbitrary received lines through the AIS decoder (sentence,
// reassembly, message), into the target table and out as JSON. Built by the fuzz
// build (fuzz/run.sh, Clang), which also runs it.
//
// Input: one control byte, the milliseconds the clock moves per line (times 100,
// so that fragments go stale at some inputs), then the lines.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "ais/ais_decoder.h"
#include "ais/ais_json.h"
#include "ais/target_table.h"

namespace {

bool terminated_within(const char* text, size_t capacity) { return std::memchr(text, '\0', capacity) != nullptr; }

void check(const AisMessage& m) {
    if (!terminated_within(m.name, sizeof m.name) || !terminated_within(m.callsign, sizeof m.callsign)) __builtin_trap();
    if (m.speed < 0 || m.speed > 1023 || m.course < 0 || m.course > 4095 || m.heading < 0 || m.heading > 511)
        __builtin_trap();
    std::string json;
    append_ais_message_json(json, m);
    if (json.front() != '{' || json.back() != '}' || json.find('\n') != std::string::npos) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    int64_t step_ms = int64_t(data[0]) * 100;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    AisDecoder decoder;
    AisTargetTable table;
    AisMessage message;
    int64_t now_ms = 0;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        now_ms += step_ms;
        if (!decode_ais_line(decoder, line, now_ms, message)) continue;
        check(message);
        update_targets(table, message, now_ms);
        remove_silent_targets(table, now_ms);
        if (table.targets.size() > MAX_AIS_TARGETS) __builtin_trap();
    }
    return 0;
}
