/*
 * XORs the bytes from begin up to, but not including, end; an empty range gives 0.
 */
#include "gps/nmea_checksum.h"

uint8_t nmea_checksum(const char* begin, const char* end) {
    uint8_t x = 0;
    for (const char* p = begin; p < end; ++p) x ^= uint8_t(*p);
    return x;
}
