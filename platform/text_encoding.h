#pragma once
// The program's texts are written in the sources as UTF-8 and shown in code page
// 932, the console's encoding; messages for the terminal go the other way.
#include <cstddef>
#include <string>
#include <string_view>

// The code page 932 form of a UTF-8 string literal, converted once and kept for
// the whole run (so it may be handed out as a C string). Only for literals.
const char* sjis(const char* utf8_literal);

namespace platform {

// Any UTF-8 text to code page 932 (characters it lacks become "?").
std::string utf8_to_cp932(std::string_view utf8);
// Code page 932 text to UTF-8, for the terminal (bytes it lacks become "?").
std::string cp932_to_utf8(std::string_view cp932);

// How many bytes of a code page 932 text fill at most `cells` screen cells, never
// ending between the two bytes of a character (which takes two cells).
size_t cp932_bytes_within(std::string_view cp932, size_t cells);

} // namespace platform
