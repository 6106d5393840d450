#include "platform/readable_text.h"

#include <cstdint>
#include <cstdio>

#include "platform/console.h"

namespace platform {
namespace {

// Bytes of a well-formed UTF-8 character at text[i] that a terminal shows as
// text, or 0: a stray byte, a cut or overlong sequence, a C1 control character.
size_t printable_utf8_length(std::string_view text, size_t i) {
    auto c = uint8_t(text[i]);
    if (c >= 0x20 && c < 0x7F) return 1;
    size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    // The second byte's range rules out overlong forms, surrogates, code points past U+10FFFF and C1 controls.
    uint8_t low = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : c == 0xC2 ? 0xA0 : 0x80;
    uint8_t high = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
    auto second = uint8_t(text[i + 1]);
    if (second < low || second > high) return 0;
    for (size_t k = 2; k < n; ++k)
        if ((uint8_t(text[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

// Bytes of a code page 932 character at text[i] that the console shows, or 0:
// a control byte, a lead byte without its trail, a byte that is no character.
size_t printable_cp932_length(std::string_view text, size_t i) {
    auto c = uint8_t(text[i]);
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA1 && c <= 0xDF)) return 1;
    return is_sjis_lead_byte(c) && i + 1 < text.size() && is_sjis_trail_byte(uint8_t(text[i + 1])) ? 2 : 0;
}

std::string escaped(std::string_view text, size_t (*printable_length)(std::string_view, size_t)) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        size_t n = printable_length(text, i);
        if (n > 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", unsigned(uint8_t(text[i])));
            out += hex;
            ++i;
        }
    }
    return out;
}

} // namespace

std::string readable(std::string_view utf8) { return escaped(utf8, printable_utf8_length); }
std::string console_readable(std::string_view cp932) { return escaped(cp932, printable_cp932_length); }

std::string quoted(std::string_view utf8) {
    if (utf8.size() <= MAX_QUOTED_BYTES) return "'" + readable(utf8) + "'";
    size_t n = MAX_QUOTED_BYTES;
    while (n > 0 && (uint8_t(utf8[n]) & 0xC0) == 0x80) --n; // not inside a character
    return "'" + readable(utf8.substr(0, n)) + "...'";
}

void print_to_terminal(std::string_view line) { std::fprintf(stderr, "orika: %s\n", readable(line).c_str()); }

} // namespace platform
