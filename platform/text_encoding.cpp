/*
 * Converts text between UTF-8 and code page 932 through iconv, and measures code page 932 text in
 * screen cells. Both directions share one loop, which puts a question mark where a character
 * cannot be converted and goes on. Converted literals are kept for the life of the program.
 */
#include "platform/text_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

#include <unordered_map>

#include "platform/console.h"

namespace platform {
namespace {

std::string convert(const char* to, const char* from, std::string_view in) {
    iconv_t cd = iconv_open(to, from);
    // Without a converter the text comes back unconverted.
    if (cd == iconv_t(-1)) return std::string(in);
    std::string out;
    char buffer[256];
    char* inp = const_cast<char*>(in.data());
    size_t inleft = in.size();
    while (inleft > 0) {
        char* outp = buffer;
        size_t outleft = sizeof buffer;
        size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
        out.append(buffer, size_t(outp - buffer));
        // E2BIG only means that the buffer is full: the next pass goes on from inp.
        if (r == size_t(-1) && errno != E2BIG) {
            // A character the other side lacks: skip one byte of it and mark the place.
            out.push_back('?');
            unsigned char lead = static_cast<unsigned char>(*inp);
            size_t skip = 1;
            // The lead byte tells the character's length, so that one lost character leaves one
            // mark, not one a byte: 0xE2 skips 3.
            if (std::string_view(from) == "UTF-8") skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            else if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) skip = 2;
            // A character cut off by the end of the text has fewer bytes left than its lead byte
            // promises.
            skip = std::min(skip, inleft);
            inp += skip;
            inleft -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

} // namespace

std::string utf8_to_cp932(std::string_view utf8) { return convert("CP932", "UTF-8", utf8); }
size_t cp932_bytes_within(std::string_view text, size_t cells) {
    size_t end = 0;
    while (end < text.size()) {
        // A character takes as many cells as bytes, so end counts both. An A and a two-byte
        // character within 2 cells give 1, as the pair would end at 3.
        size_t width = is_sjis_lead_byte(uint8_t(text[end])) && end + 1 < text.size() ? 2 : 1;
        if (end + width > cells) break;
        end += width;
    }
    return end;
}

std::string cp932_to_utf8(std::string_view cp932) { return convert("UTF-8", "CP932", cp932); }

} // namespace platform

const char* sjis(const char* utf8_literal) {
    // Keyed by the pointer, not the text, so the argument must be a literal: a refilled buffer
    // would get its first conversion again. Entries are not erased and do not move when the map
    // grows, so returned pointers stay valid.
    static std::unordered_map<const char*, std::string> converted;
    auto it = converted.find(utf8_literal);
    if (it == converted.end()) it = converted.emplace(utf8_literal, platform::utf8_to_cp932(utf8_literal)).first;
    return it->second.c_str();
}
