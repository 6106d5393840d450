#pragma once
// The NMEA checksum: the exclusive or of the characters between "$" and "*".
#include <cstdint>
#include <string_view>

uint8_t nmea_checksum(const char* begin, const char* end);

// Whether a sentence ("$" or "!" first, CR LF allowed at the end) ends in "*hh"
// with hh (either case) the exclusive or of the characters between them.
bool nmea_checksum_matches(std::string_view sentence);
