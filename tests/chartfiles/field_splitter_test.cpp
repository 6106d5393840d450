/*
 * Checks that split_fields cuts a line at its commas into the caller's buffers, each given as
 * pointer and size, and stays inside them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chartfiles/field_splitter.h"

namespace {

TEST(SplitFields, CommasSeparateAndNoFieldIsEmpty) {
    struct Case {
        const char* line;
        const char* first;
        const char* second;
        const char* third;
    };
    const Case cases[] = {
        {"35.20,139.40\r\n", "35.20", "139.40\r\n", ""},
        {",35.20,139.40", "35.20", "139.40", ""},
        {",,,35.20,,,,139.40,,x", "35.20", "139.40", "x"},
        {"99\n", "99\n", "", ""},
        {"", "", "", ""},
        {",,,", "", "", ""},
        {"a,b,c,d,e", "a", "b", "c"},
        {"1234567890,1,2", "12345", "1", "2"}, // cut to the slot, the rest of the field dropped
    };
    for (const Case& c : cases) {
        // The '?' fill shows that a slot the line has no field for is emptied rather than left
        // alone.
        char a[6] = "?????", b[14] = "?", d[3] = "?";
        split_fields(c.line, {{a, sizeof a}, {b, sizeof b}, {d, sizeof d}});
        EXPECT_STREQ(a, c.first) << c.line;
        EXPECT_STREQ(b, c.second) << c.line;
        EXPECT_STREQ(d, c.third) << c.line;
    }
}

TEST(SplitFields, NeverWritesBeyondASlot) {
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    // The slot is bytes 2 to 5, filled by "abc" and its NUL, so bytes 0, 1, 6 and 7 must keep
    // their '#'.
    split_fields("abcdefghijklmnop", {{buffer + 2, 4}});
    EXPECT_EQ(std::string(buffer, 2), "##");
    EXPECT_STREQ(buffer + 2, "abc");
    EXPECT_EQ(std::string(buffer + 6, 2), "##");
}

} // namespace
