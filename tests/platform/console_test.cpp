/*
 * Writes CP932 text and escape sequences to the emulated text console and checks the result in two
 * places: the grid of 80 byte cells per row, and the framebuffer, where a cell covers 8 x 16
 * pixels. Grid, cursor, text colour and pixels are state shared by the whole process, so the
 * fixture resets them before each test. The cases run from glyph widths and painting through
 * colours, wrapping and scrolling to arbitrary bytes.
 */
#include <gtest/gtest.h>

#include "platform/beeper.h"
#include "platform/console.h"
#include "platform/framebuffer.h"
#include "platform/reset_for_test.h"
#include "platform/text_encoding.h"

namespace {

using namespace platform;

uint8_t pixel(int x, int y) { return framebuffer().pixels[size_t(y) * SCREEN_WIDTH + size_t(x)]; }

// Whether any pixel of a text cell is lit (in any colour).
bool cell_lit(int row, int column) {
    for (int y = row * 16; y < row * 16 + 16; ++y)
        for (int x = column * 8; x < column * 8 + 8; ++x)
            if (pixel(x, y)) return true;
    return false;
}

class Console : public ::testing::Test {
protected:
    void SetUp() override { platform::reset_for_test(); }
};

TEST_F(Console, TwoByteCharactersFillTwoCellsInTheGrid) {
    console_set_cursor(0, 21);
    console_write(sjis("1)現在位置"));
    std::string row = console_grid_row(0);
    ASSERT_EQ(row.size(), 80u);
    // Two ASCII bytes and four two-byte characters make 10 bytes and 10 cells, so the cursor ends
    // at 21 + 10 = 31. Cells 23 and 24 are the two halves of the first kanji.
    EXPECT_EQ(row.substr(21, 10), sjis("1)現在位置"));
    EXPECT_EQ(console_cursor_column(), 31);
    EXPECT_TRUE(cell_lit(0, 23));
    EXPECT_TRUE(cell_lit(0, 24));
}

TEST_F(Console, HalfWidthKatakanaAndTheDegreeSignAreOneCell) {
    console_write(sjis("ﾛｸﾞ･ﾌｧｲﾙ"));
    EXPECT_EQ(console_cursor_column(), 8);
    // In CP932 this byte is the half-width semi-voiced mark, which serves as the degree sign.
    console_write("\xDF");
    EXPECT_EQ(console_cursor_column(), 9);
    EXPECT_TRUE(cell_lit(0, 8));
}

TEST_F(Console, CellsArePaintedWholeOverWhatLayBeneath) {
    framebuffer().pixels.fill(5);
    console_set_cursor(2, 3);
    console_write("  ");
    for (int y = 32; y < 48; ++y)
        for (int x = 24; x < 40; ++x) ASSERT_EQ(pixel(x, y), 0);
    // Two cells from column 3 cover x 24 to 39, so 23 and 40 are the first pixels outside and must
    // keep their colour.
    EXPECT_EQ(pixel(23, 32), 5);
    EXPECT_EQ(pixel(40, 32), 5);
}

TEST_F(Console, ColourSequencesAndClearScreen) {
    console_write("\x1b[0;1;37mA");
    EXPECT_EQ(console_text_colour(), 15);
    console_write("\x1b[0;1;35mB\x1b[1;32mC"); // an unknown sequence changes nothing
    EXPECT_EQ(console_text_colour(), 13);
    EXPECT_EQ(console_grid_row(0).substr(0, 3), "ABC");
    bool magenta = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x) magenta |= pixel(x, y) == 13;
    EXPECT_TRUE(magenta);
    // Pixel 1000 lies at (360,1), away from the text, so its clearing shows that the whole picture
    // is wiped, not just written cells.
    framebuffer().pixels[1000] = 9;
    console_write("\x1b[2J");
    EXPECT_EQ(pixel(1000 % 640, 1000 / 640), 0);
    EXPECT_EQ(console_grid_row(0), std::string(80, ' '));
    EXPECT_EQ(console_cursor_row(), 0);
    EXPECT_EQ(console_cursor_column(), 0);
}

TEST_F(Console, LineFeedWrapAndScroll) {
    console_set_cursor(5, 10);
    console_write("x\ny");
    EXPECT_EQ(console_cursor_row(), 6);
    // A line feed also returns to column 0; otherwise the y would stand at column 11.
    EXPECT_EQ(console_grid_row(6).substr(0, 1), "y");
    console_set_cursor(7, 78);
    console_write("abc");
    EXPECT_EQ(console_grid_row(7).substr(78, 2), "ab");
    EXPECT_EQ(console_grid_row(8).substr(0, 1), "c");
    console_set_cursor(9, 79);
    console_write(sjis("航")); // a two-cell glyph never splits over two rows
    EXPECT_EQ(console_grid_row(9)[79], ' ');
    EXPECT_EQ(console_grid_row(10).substr(0, 2), sjis("航"));

    framebuffer().pixels[size_t(16 * 29) * 640 + 600] = 7; // a pixel on the last row moves up with the text
    console_set_cursor(29, 0);
    console_write("last\n");
    EXPECT_EQ(console_grid_row(28).substr(0, 4), "last");
    EXPECT_EQ(console_grid_row(29), std::string(80, ' '));
    // One text row is 16 pixels, so the pixel goes from y 464 to 448.
    EXPECT_EQ(pixel(600, 16 * 28), 7);
    EXPECT_EQ(console_grid_row(9).substr(0, 2), sjis("航")); // scrolled up with the rest
}

TEST_F(Console, CoveringHalfATwoByteCharacterKeepsTheGridReadable) {
    console_write(sjis("東京"));
    console_set_cursor(0, 1);
    console_write("X");
    // The first kanji's left half becomes a space: its lead byte, if kept, would pair with the X
    // and be read as another character.
    EXPECT_EQ(console_grid_row(0).substr(0, 4), std::string(" X") + sjis("京"));
}

TEST_F(Console, BellSoundsAndPrintsNothing) {
    int before = beep_count();
    console_write("\a");
    EXPECT_EQ(beep_count(), before + 1);
    EXPECT_EQ(console_cursor_column(), 0);
}

TEST_F(Console, JunkBytesNeverLeaveTheScreen) {
    std::string junk;
    // 7919 is odd, so each run of 256 steps yields every byte value once, among them ESC, line
    // feed and lead bytes. The sequence is fixed, so a failure repeats. NUL occurs too, hence the
    // call with a length.
    for (int i = 0; i < 20000; ++i) junk.push_back(char((i * 7919) & 0xFF));
    console_write(junk.data(), junk.size());
    EXPECT_GE(console_cursor_row(), 0);
    EXPECT_LT(console_cursor_row(), TEXT_ROWS);
    for (int r = 0; r < TEXT_ROWS; ++r) EXPECT_EQ(console_grid_row(r).size(), 80u);
}

} // namespace
