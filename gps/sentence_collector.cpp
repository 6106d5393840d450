#include "gps/sentence_collector.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "navmath/nmea_checksum.h"

namespace {

constexpr size_t MAX_CHARS = NMEA_LINE_SIZE - 1;
constexpr size_t DATE_FIELD = 9;

// The first byte of [p, end) that hit marks, or end. Sixteen bytes at a time (the
// compiler's vector types: SSE2 on x86-64, NEON on ARM; hit takes a vector of them
// as well as one): a sentence is mostly plain characters, and this runs over every
// byte received.
template <class Hit>
const uint8_t* find_first(const uint8_t* p, const uint8_t* end, Hit hit) {
    using Bytes16 = uint8_t __attribute__((vector_size(16)));
    for (; end - p >= 16; p += 16) {
        Bytes16 v;
        std::memcpy(&v, p, 16);
        auto marked = hit(v);
        uint64_t low, high;
        std::memcpy(&low, &marked, 8);
        std::memcpy(&high, reinterpret_cast<const char*>(&marked) + 8, 8);
        if constexpr (std::endian::native == std::endian::little) {
            if (low) return p + (std::countr_zero(low) >> 3);
            if (high) return p + 8 + (std::countr_zero(high) >> 3);
        } else if (low | high) {
            break;
        }
    }
    while (p < end && !hit(*p)) ++p;
    return p;
}

// The first "$" or control character in [p, end), or end.
const uint8_t* find_special(const uint8_t* p, const uint8_t* end) {
    return find_first(p, end, [](auto c) { return (c < 0x20) | (c == 0x7F) | (c == '$'); });
}

// The first "$", or with_ais "$" or "!", in [p, end); null when there is none. One
// pass either way: looking for each on its own would scan to the end of the input
// for the one that is missing, at every sentence.
const uint8_t* find_start(const uint8_t* p, const uint8_t* end, bool with_ais) {
    if (!with_ais) return static_cast<const uint8_t*>(std::memchr(p, '$', size_t(end - p)));
    const uint8_t* start = find_first(p, end, [](auto c) { return (c == '$') | (c == '!'); });
    return start == end ? nullptr : start;
}

} // namespace

bool is_whole_rmc(std::string_view s) {
    if (!names_rmc(s)) return false;
    const void* found = std::memchr(s.data(), '*', s.size());
    if (!found) return size_t(std::count(s.begin(), s.end(), ',')) >= DATE_FIELD;
    size_t star = size_t(static_cast<const char*>(found) - s.data());
    return s.size() - star == 3 && nmea_checksum_matches(s);
}

size_t SentenceCollector::collect(const uint8_t* bytes, size_t count, bool& found) {
    const uint8_t* p = bytes;
    const uint8_t* end = bytes + count;
    NmeaSentence& s = sentence_;
    while (p < end) {
        if (!started_) {
            p = find_start(p, end, for_companion_);
            if (!p) return count;
            started_ = true;
            s.text[0] = char(*p);
            s.length = 1;
            ++p;
            continue;
        }
        size_t room = MAX_CHARS - s.length;
        const uint8_t* stop = find_special(p, p + std::min(size_t(end - p), room));
        std::memcpy(s.text + s.length, p, size_t(stop - p));
        s.length += size_t(stop - p);
        p = stop;
        if (p == end) break;
        started_ = false;
        if (*p == '$') continue; // begins the next sentence
        if (*p == '\r' || *p == '\n') {
            ++p;
            s.text[s.length] = '\0';
            if (s.text[0] == '!' || is_whole_rmc(s.view()) || (for_companion_ && !names_rmc(s.view()))) {
                found = true;
                return size_t(p - bytes);
            }
        }
        // Otherwise a control character, or no line end where the buffer ends: not a sentence.
    }
    return count;
}
