// libFuzzer target: arbitrary receiver bytes through the sentence collector, in
// pieces of arbitrary sizes, into parse_rmc and the coordinate and number readers,
// and the other sentences into the instruments' parsers and store; and every raw
// line of the input straight into both. Only gps/ and navmath/
// code: no port, clock or screen. Built by the fuzz build (fuzz/run.sh, Clang),
// which also runs it.
//
// Input: two control bytes, then the bytes the receiver sends.
//   byte 0, byte 1  the sizes of the pieces the bytes are handed over in,
//                   alternately (1 to 128 each), so that sentences arrive cut at
//                   every possible place
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "gps/instrument_feed.h"
#include "gps/nmea_reader.h"
#include "gps/sentence_collector.h"
#include "navmath/coordinate_text.h"
#include "navmath/decimal_text.h"
#include "taken_sentence_check.h"

namespace {

constexpr float DEFAULT_VARIATION = -6.0f;

bool terminated_within(const char* text, size_t capacity) { return std::memchr(text, '\0', capacity) != nullptr; }

// The fields stay within their arrays; an invalid fix writes only the time and
// keeps the variation; a variation taken is a sound one.
void check_parse(std::string_view sentence) {
    RmcFields fields;
    std::memset(&fields, 0xA5, sizeof fields);
    RmcFields before = fields;
    float variation = DEFAULT_VARIATION;
    bool valid = parse_rmc(sentence, fields, variation);
    if (!terminated_within(fields.utc_time, sizeof fields.utc_time)) __builtin_trap();
    if (!valid) {
        if (variation != DEFAULT_VARIATION) __builtin_trap();
        if (std::memcmp(fields.lat_text, before.lat_text, sizeof fields - sizeof fields.utc_time) != 0) __builtin_trap();
        return;
    }
    if (!(std::fabs(variation) <= 180.0f)) __builtin_trap();
    for (const char* field : {fields.lat_text, fields.lon_text, fields.speed_text, fields.course_text})
        if (!terminated_within(field, RMC_FIELD_SIZE)) __builtin_trap();
    if (!terminated_within(fields.lat_hemisphere, 2) || !terminated_within(fields.lon_hemisphere, 2)) __builtin_trap();
    volatile float sink = parse_nmea_latitude(fields.lat_text, fields.lat_hemisphere) +
                          parse_nmea_longitude(fields.lon_text, fields.lon_hemisphere) +
                          float(read_decimal(fields.speed_text)) + float(read_decimal(fields.course_text));
    (void)sink;
}

// Whatever an instrument sentence holds, every value it leaves in the store is a
// number (no infinity or NaN from a long field or a conversion).
void check_instruments(std::string_view sentence) {
    instruments::InstrumentStore store;
    instruments::take_sentence(store, sentence, "fuzz", 0);
    for (size_t q = 0; q < instruments::QUANTITY_COUNT; ++q)
        if (auto v = instruments::current_value(store, instruments::Quantity(q), 0); v && !std::isfinite(v->value))
            __builtin_trap();
}

// A sentence taken is no longer than the buffer, ends in a NUL, and is one whole
// RMC line as received.
void check_sentence(const NmeaSentence& s, std::string_view received) {
    if (s.length >= size_t(NMEA_LINE_SIZE) || s.text[s.length] != '\0') __builtin_trap();
    gps_test::check_taken_rmc(s.view(), received);
    check_parse(s.view());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t pieces[2] = {size_t(1 + data[0] % 128), size_t(1 + data[1] % 128)};
    const uint8_t* bytes = data + 2;
    size_t count = size - 2;
    std::string_view received(reinterpret_cast<const char*>(bytes), count);

    // Taking a companion's lines too must leave the RMC sentences taken as they are.
    std::vector<std::string> rmc_taken[2];
    for (bool for_companion : {false, true}) {
        NmeaSentence sentence;
        SentenceCollector collector(sentence, for_companion);
        for (size_t at = 0, turn = 0; at < count; ++turn) {
            size_t piece = std::min(pieces[turn % 2], count - at);
            size_t end = at + piece;
            while (at < end) {
                bool found = false;
                size_t took = collector.collect(bytes + at, end - at, found);
                if (took > end - at) __builtin_trap();
                at += took;
                if (!found) {
                    if (at != end) __builtin_trap(); // only a sentence stops it early
                } else if (sentence.text[0] == '!' || !names_rmc(sentence.view())) {
                    if (!for_companion) __builtin_trap();
                    if (sentence.text[0] == '$') check_instruments(sentence.view());
                    for (char c : sentence.view())
                        if (uint8_t(c) < 0x20 || c == 0x7F) __builtin_trap();
                } else {
                    check_sentence(sentence, received);
                    rmc_taken[for_companion].emplace_back(sentence.view());
                }
            }
        }
    }
    if (rmc_taken[0] != rmc_taken[1]) __builtin_trap();

    // Every line as it stands, damage and all.
    for (size_t start = 0; start <= count;) {
        size_t stop = received.find_first_of("\r\n", start);
        if (stop == std::string_view::npos) stop = count;
        check_parse(received.substr(start, stop - start));
        check_instruments(received.substr(start, stop - start));
        start = stop + 1;
    }
    return 0;
}
