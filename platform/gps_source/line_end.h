#pragma once
// A CR, an LF or both end an NMEA sentence; some receivers and captures send CR alone.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

// The first CR or LF in [p, p + count), or null.
inline const uint8_t* find_line_end(const uint8_t* p, size_t count) {
    const auto* lf = static_cast<const uint8_t*>(std::memchr(p, '\n', count));
    const auto* cr = static_cast<const uint8_t*>(std::memchr(p, '\r', lf ? size_t(lf - p) : count));
    return cr ? cr : lf;
}

} // namespace platform
