#pragma once
// gpsd answers in JSON lines ("{...}") between the raw NMEA lines it passes on;
// the NMEA reader needs only the latter.
#include <cstddef>
#include <cstdint>

namespace platform {

class JsonLineFilter {
public:
    // Removes the JSON lines in place, also across calls; returns the bytes kept.
    size_t filter(uint8_t* bytes, size_t count);

private:
    bool line_start_ = true;
    bool dropping_ = false;
};

} // namespace platform
