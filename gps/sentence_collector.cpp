#include "gps/sentence_collector.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "gps/byte_blocks.h"
#include "navmath/nmea_checksum.h"

namespace {

constexpr size_t MAX_CHARS = NMEA_LINE_SIZE - 1;
constexpr size_t DATE_FIELD = 9;

bool is_special(uint8_t c) { return c < 0x20 || c == 0x7F || c == '$'; }

// Copies [p, end) to out up to the first "$" or control character and returns
// where it stopped (end when there is none): a sentence is mostly plain
// characters, and this runs over every byte received. Blocks of sixteen are
// stored whole as they are scanned, so up to fifteen bytes past the stop may be
// written too; out must have room for all of [p, end).
const uint8_t* take_plain(const uint8_t* p, const uint8_t* end, char* out) {
    for (; end - p >= 16; p += 16, out += 16) {
        Bytes16 v = load_bytes16(p);
        std::memcpy(out, &v, 16);
        if (unsigned hits = byte_mask((v < 0x20) | (v == 0x7F) | (v == '$'))) return p + std::countr_zero(hits);
    }
    for (; p < end && !is_special(*p); ++p) *out++ = char(*p);
    return p;
}

// The first "$", or with_ais "$" or "!", in [p, end); null when there is none. One
// pass either way: looking for each on its own would scan to the end of the input
// for the one that is missing, at every sentence.
const uint8_t* find_start(const uint8_t* p, const uint8_t* end, bool with_ais) {
    if (!with_ais) return static_cast<const uint8_t*>(std::memchr(p, '$', size_t(end - p)));
    for (; end - p >= 16; p += 16)
        if (unsigned hits = byte_mask((load_bytes16(p) == '$') | (load_bytes16(p) == '!')))
            return p + std::countr_zero(hits);
    for (; p < end; ++p)
        if (*p == '$' || *p == '!') return p;
    return nullptr;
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
        const uint8_t* stop = take_plain(p, p + std::min(size_t(end - p), room), s.text + s.length);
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
