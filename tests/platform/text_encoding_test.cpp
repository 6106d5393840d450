#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextEncoding, ACutNeverEndsInsideATwoByteCharacter) {
    const std::string tokyo = sjis("東京"), a_east = std::string("A") + sjis("東");
    struct Case {
        std::string text;
        size_t cells, bytes;
    } cases[] = {
        {"", 5, 0},
        {"ABC", 2, 2},
        {"ABC", 9, 3},
        {tokyo, 3, 2},  // the second character would take cells 3 and 4
        {tokyo, 4, 4},
        {a_east, 2, 1},
        {"A\x93", 2, 2}, // a lead byte at the end stands alone, in one cell
    };
    for (const Case& c : cases) EXPECT_EQ(platform::cp932_bytes_within(c.text, c.cells), c.bytes) << c.text;
}

} // namespace
