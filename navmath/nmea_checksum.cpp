/*
 * Computes the checksum in 64-bit words and compares it with the two hex digits that end a
 * sentence.
 */
#include "navmath/nmea_checksum.h"

#include <cstring>

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

uint8_t nmea_checksum(const char* begin, const char* end) {
    // Eight characters at a time, folded into one at the end.
    uint64_t wide = 0;
    for (; end - begin >= 8; begin += 8) {
        uint64_t word;
        std::memcpy(&word, begin, 8);
        wide ^= word;
    }
    // Each shift folds the upper half onto the lower, leaving the exclusive or of all eight bytes
    // in the lowest one, whatever the byte order.
    wide ^= wide >> 32;
    wide ^= wide >> 16;
    wide ^= wide >> 8;
    auto x = uint8_t(wide);
    for (; begin < end; ++begin) x ^= uint8_t(*begin);
    return x;
}

bool nmea_checksum_matches(std::string_view sentence) {
    while (!sentence.empty() && (sentence.back() == '\n' || sentence.back() == '\r')) sentence.remove_suffix(1);
    // Four characters are the least, a start character and "*hh", so the range below is never
    // reversed; "$*00" passes with nothing between.
    if (sentence.size() < 4 || sentence[sentence.size() - 3] != '*') return false;
    int high = hex_digit(sentence[sentence.size() - 2]), low = hex_digit(sentence[sentence.size() - 1]);
    if (high < 0 || low < 0) return false;
    return nmea_checksum(sentence.data() + 1, sentence.data() + sentence.size() - 3) == (high << 4 | low);
}
