#include "navmath/nmea_checksum.h"

#include <cstring>

uint8_t nmea_checksum(const char* begin, const char* end) {
    // Eight characters at a time, folded into one at the end.
    uint64_t wide = 0;
    for (; end - begin >= 8; begin += 8) {
        uint64_t word;
        std::memcpy(&word, begin, 8);
        wide ^= word;
    }
    wide ^= wide >> 32;
    wide ^= wide >> 16;
    wide ^= wide >> 8;
    auto x = uint8_t(wide);
    for (; begin < end; ++begin) x ^= uint8_t(*begin);
    return x;
}
