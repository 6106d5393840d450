#pragma once
// The fuzz targets' check on a sentence the reader took: one whole RMC line
// exactly as it stands in the bytes received, up to its line end: "$", no other
// "$", no control character, a checksum that holds or every field up to the date.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gps/sentence_collector.h"

namespace gps_test {

inline void check_taken_rmc(std::string_view text, std::string_view received) {
    if (text.empty() || text.front() != '$' || text.find('$', 1) != std::string_view::npos) __builtin_trap();
    for (char c : text)
        if (uint8_t(c) < 0x20 || c == 0x7F) __builtin_trap();
    if (!is_whole_rmc(text)) __builtin_trap();
    bool as_a_line = false;
    for (size_t at = received.find(text); at != std::string_view::npos && !as_a_line; at = received.find(text, at + 1)) {
        size_t end = at + text.size();
        as_a_line = end < received.size() && (received[end] == '\r' || received[end] == '\n');
    }
    if (!as_a_line) __builtin_trap();
}

} // namespace gps_test
