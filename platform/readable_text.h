#pragma once
// Text from outside (file names, script lines, values given on the command
// line) as a message shows it. Every byte that the terminal or the console would
// obey rather than show (ESC, BEL, a line feed ...), and every byte that is no
// character of the text's encoding, is written as \xNN: quoting the text can
// neither ring, nor move the cursor, nor clear anything.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// For the terminal, which reads UTF-8 (C1 controls are escaped too).
std::string readable(std::string_view utf8);
// For the console, which reads code page 932.
std::string console_readable(std::string_view cp932);

// A bad value as a message quotes it: readable, in single quotes, and at most its
// first 40 bytes; a longer one is cut at a character and marked "...".
constexpr size_t MAX_QUOTED_BYTES = 40;
std::string quoted(std::string_view utf8);

// A line for the user on the terminal (standard error), after "orika: ", readable.
void print_to_terminal(std::string_view line);

} // namespace platform
