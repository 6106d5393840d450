#pragma once
// The NMEA checksum: the exclusive or of the characters between "$" and "*".
#include <cstdint>

uint8_t nmea_checksum(const char* begin, const char* end);
