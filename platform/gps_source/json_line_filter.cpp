/*
 * Cuts lines that open with a brace, their LF included, out of a byte stream, keeping its place in
 * the line between calls.
 */
#include "platform/gps_source/json_line_filter.h"

namespace platform {

size_t JsonLineFilter::filter(uint8_t* bytes, size_t count) {
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        uint8_t b = bytes[i];
        if (line_start_ && b == '{') dropping_ = true;
        if (!dropping_) bytes[kept++] = b;
        line_start_ = b == '\n';
        if (line_start_) dropping_ = false;
    }
    return kept;
}

} // namespace platform
