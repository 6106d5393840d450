// Names and values from outside as messages show them. The terminal's form
// (UTF-8) is tested through the script's messages (script_test.cpp).
#include "platform/readable_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The console executes ESC sequences, line ends, BEL, BS and TAB, and pairs a
// lead byte with what follows: only whole code page 932 characters pass.
TEST(ReadableText, TheConsoleShowsControlBytesAndStrayBytesAsHex) {
    struct Case {
        std::string name, shown;
    } cases[] = {
        {"a\x1B[2Jb", "a\\x1B[2Jb"},
        {"\a\b\t\r\n\x7F", "\\x07\\x08\\x09\\x0D\\x0A\\x7F"},
        {"1240303", "1240303"},
        {"\x82\xA0\xB1-_", "\x82\xA0\xB1-_"},       // a two-byte character, a half-width one
        {"\x82\x1B[2J", "\\x82\\x1B[2J"},           // a lead byte cannot take the ESC with it
        {"ab\x82", "ab\\x82"},                       // a lead byte without its trail
        {"\x80\xA0\xFD", "\\x80\\xA0\\xFD"},         // no characters of code page 932
    };
    for (const Case& c : cases) EXPECT_EQ(platform::console_readable(c.name), c.shown) << c.shown;
}

TEST(ReadableText, ABadValueIsQuotedUpTo40BytesAndAMark) {
    const std::string forty(40, 'x');
    struct Case {
        std::string value, quoted;
    } cases[] = {
        {"", "''"},
        {forty, "'" + forty + "'"},
        {forty + "y", "'" + forty + "...'"},
        {std::string(1000000, 'z'), "'" + std::string(40, 'z') + "...'"},
        {std::string(38, 'x') + "\xE3\x81\x82", "'" + std::string(38, 'x') + "...'"}, // not cut inside a character
        {std::string(37, 'x') + "\xE3\x81\x82!", "'" + std::string(37, 'x') + "\xE3\x81\x82...'"},
        {"\x1B[2J" + forty, "'\\x1B[2J" + std::string(36, 'x') + "...'"},            // 40 bytes of the value
    };
    for (const Case& c : cases) EXPECT_EQ(platform::quoted(c.value), c.quoted) << c.quoted;
}

} // namespace
