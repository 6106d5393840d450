// The key queue while a screen redraws its chart on its own: the drawing finds
// only Escape, and every other key waits for the screen in the order typed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/keyboard.h"
#include "platform/reset_for_test.h"

namespace {

using namespace platform::key_code;

std::vector<int> drain() {
    std::vector<int> keys;
    for (int k; (k = platform::key_pop()) >= 0;) keys.push_back(k);
    return keys;
}

TEST(KeysKeptFromDrawing, TheDrawingFindsOnlyEscapeAndTheRestStayInOrder) {
    platform::reset_for_test();
    platform::key_push('A');
    platform::key_push_extended(PAGE_UP);
    {
        platform::KeysKeptFromDrawing kept;
        EXPECT_FALSE(platform::key_waiting()) << "nothing for the drawing: no wait may spin on it";
        EXPECT_EQ(platform::key_pop(), -1);
        platform::key_push(ESC); // typed while the chart is drawn
        platform::key_push('B');
        EXPECT_TRUE(platform::key_waiting());
        {
            platform::KeysKeptFromDrawing nested;
        }
        EXPECT_EQ(drain(), std::vector<int>{ESC}) << "still kept after a nested drawing";
    }
    EXPECT_TRUE(platform::key_waiting());
    EXPECT_EQ(drain(), (std::vector<int>{'A', 0, PAGE_UP, 'B'}));
}

} // namespace
