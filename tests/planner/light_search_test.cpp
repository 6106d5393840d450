// The light search on small light files: the strict square, the listing and its
// pages, the discs on the chart, the prompt when nothing is near, a missing file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "in_process_run.h"
#include "planner/light_search.h"
#include "platform/console.h"
#include "platform/mouse_driver.h"
#include "platform/text_encoding.h"
#include "screen/mouse.h"
#include "tests/support/chart_views.h"

namespace {

using in_process::Pixels;
using in_process::pixels_of_colour;

// Rows are counted from 1 here and from 0 by the console. Twenty bytes are twenty cells, as a
// two-byte character of code page 932 fills two cells.
std::string panel(int row) { return platform::console_grid_row(row - 1).substr(0, 20); }
// Takes text already in code page 932, since the padding counts bytes. A position such as
// 35ﾟ15.0'N 139ﾟ45.0'E fills the 20 exactly.
std::string padded(std::string cp932) {
    cp932.resize(20, ' ');
    return cp932;
}

// The three circles of radius 0, 1 and 2 around a pixel.
void add_disc(Pixels& p, int x, int y) {
    // Seventeen pixels: the 5 by 5 square without its four corners and without the four diagonal
    // neighbours of the centre, which none of the circles touches.
    const int points[][2] = {{0, 0},  {0, 1},   {0, -1}, {1, 0},   {-1, 0}, {0, 2},  {0, -2},  {1, 2},  {-1, 2},
                             {1, -2}, {-1, -2}, {2, 1},  {2, -1},  {-2, 1}, {-2, -1}, {2, 0},  {-2, 0}};
    for (const auto& d : points) p.insert({x + d[0], y + d[1]});
}

// Region 1, tolerance 0.05 degrees; the light file named LIGHT\TEST.LT3.
class LightSearch : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(names, 0, sizeof names);
        std::strcpy(names[0], "TEST.LT3");
    }
    // Writes the whole file anew, so a test can change the lights between two searches. The
    // conversion matters because the panel is compared byte for byte in code page 932.
    void lights(const std::string& utf8_text) {
        screen.ws.write("data/LIGHT/TEST.LT3", platform::utf8_to_cp932(utf8_text));
    }
    void search(float lat, float lon, float tolerance = 0.05f) { search_lights(chart, names, lat, lon, tolerance); }

    in_process::ScriptedScreen screen;
    LightFileNames names;
    chartview::ChartView chart = test_support::region_view(1);
};

TEST_F(LightSearch, TwoLightsInTheSquareAreListedInFileOrderAndMarked) {
    // Positions in the file are degrees and minutes, so 35.15 is 35.25 degrees and 35.18 is 35.30.
    // From 35.27 these are 0.02 and 0.03 degrees away, inside the 0.05; the record between them,
    // at 34.5 degrees, is passed over.
    lights("3\r\n"
           "2030,観音埼灯台,35.15,139.45,Fl(2)W,15s,19M\r\n"
           "9999,遠い灯台,34.30,139.00,Fl W,5s,9M\r\n"
           "2016,第二海堡灯台,35.18,139.45,Fl W,5s,13M\r\n");
    // The cursor has to be visible before the search, or the last check below could not tell that
    // it was brought back.
    mouse_show();
    search(35.27f, 139.75f);
    EXPECT_EQ(panel(1), padded(" completed   "));
    // A light takes five rows: number, name, position, character and a blank one. The second
    // therefore starts at row 8.
    EXPECT_EQ(panel(3), padded("2030 "));
    EXPECT_EQ(panel(4), padded(sjis("観音埼灯台 ")));
    EXPECT_EQ(panel(5), padded(sjis("35ﾟ15.0'N 139ﾟ45.0'E")));
    EXPECT_EQ(panel(6), padded("Fl(2)W 15s 19M"));
    EXPECT_EQ(panel(7), padded(""));
    EXPECT_EQ(panel(8), padded("2016 "));
    EXPECT_EQ(panel(9), padded(sjis("第二海堡灯台 ")));
    EXPECT_EQ(panel(10), padded(sjis("35ﾟ18.0'N 139ﾟ45.0'E")));
    EXPECT_EQ(panel(11), padded("Fl W 5s 13M"));
    EXPECT_EQ(panel(13), padded(""));
    Pixels want;
    // Both lights share a longitude and so an x; the one 3 minutes further north is 11 pixels
    // higher.
    add_disc(want, 502, 125);
    add_disc(want, 502, 114);
    EXPECT_EQ(pixels_of_colour(HIGHLIGHT_COLOUR), want);
    EXPECT_TRUE(platform::mouse_driver_cursor_visible()) << "the cursor is shown again after the marks";
}

TEST_F(LightSearch, TheSquareIsStrictOnAllFourSides) {
    // 35.30 and 139.30 are 35.5 and 139.5 degrees; a tolerance of 1/16 is exact.
    lights("1\r\nA,EDGE,35.30,139.30,x,y,z\r\n");
    struct Case {
        float lat, lon;
        bool found;
    } cases[] = {
        {35.5625f, 139.5f, false}, {35.4375f, 139.5f, false}, {35.5f, 139.5625f, false},
        {35.5f, 139.4375f, false}, {35.56249f, 139.5f, true},  {35.5f, 139.43751f, true},
        {35.56249f, 139.56248f, true},
    };
    // In the first four cases the pointer is exactly 0.0625 degrees from the light, as 35.5625 -
    // 35.5, and must miss it. The others are a hair inside.
    for (const Case& c : cases) {
        search(c.lat, c.lon, 0.0625f);
        // Comparing the two truth values checks hits and misses with the same line.
        EXPECT_EQ(panel(3) == padded("A "), c.found) << c.lat << " " << c.lon;
    }
}

TEST_F(LightSearch, NothingNearLeavesThePromptToPointAtALighthouse) {
    lights("1\r\nA,FAR,34.30,139.00,x,y,z\r\n");
    search(35.27f, 139.75f);
    EXPECT_EQ(panel(1), padded(sjis(" 灯台を矢印で指示し")));
    EXPECT_EQ(panel(2), padded(sjis(" 右ｸﾘｯｸ")));
    for (int row = 3; row <= 28; ++row) EXPECT_EQ(panel(row), padded("")) << "row " << row;
    EXPECT_TRUE(pixels_of_colour(HIGHLIGHT_COLOUR).empty());
}

TEST_F(LightSearch, EmptyOrShortFilesEndTheSearchAtTheirEnd) {
    struct Case {
        const char* file;
        bool found;
    } cases[] = {
        {"", false},
        {"0\r\n", false},
        {"-3\r\nA,HERE,35.15,139.45,x,y,z\r\n", false},
        {"9\r\nA,HERE,35.15,139.45,x,y,z\r\n", true}, // fewer records than the count
    };
    // The count is an upper limit: 0 and -3 read no record even when one follows, and 9 stops
    // after the only one there is.
    for (const Case& c : cases) {
        lights(c.file);
        search(35.25f, 139.75f);
        EXPECT_EQ(panel(1), padded(c.found ? " completed   " : sjis(" 灯台を矢印で指示し"))) << c.file;
    }
}

TEST_F(LightSearch, ALastRecordWithoutALineFeedIsSearchedLikeTheOthers) {
    lights("1\r\nLAST,END,35.15,139.45,x,y,z");
    search(35.25f, 139.75f);
    EXPECT_EQ(panel(1), padded(" completed   "));
    EXPECT_EQ(panel(3), padded("LAST "));
    // The last field has no line end behind it and must still come out whole.
    EXPECT_EQ(panel(6), padded("x y z"));
}

TEST_F(LightSearch, NamesAreCutToThePanelWidthNeverInsideACharacter) {
    lights("2\r\n"
           "A,ABCDEFGHIJKLMNOPQRSTUVWXY,35.15,139.45,x,y,z\r\n"
           "B,X観音埼灯台観音埼灯台,35.15,139.45,x,y,z\r\n");
    search(35.25f, 139.75f);
    EXPECT_EQ(panel(4), padded("ABCDEFGHIJKLMNOPQRST")) << "20 of 25 bytes";
    // One byte and ten two-byte characters: the tenth would need bytes 20 and 21.
    EXPECT_EQ(panel(9), padded(sjis("X観音埼灯台観音埼灯 ")));
}

TEST_F(LightSearch, AWestLongitudeIsFoundFromAPointerLongitudeAbove180) {
    // -0.30 is half a degree west, the same meridian as 359.5; a plain subtraction would put them
    // 360 degrees apart. The degrees are 0, so the minus sign has to survive without them.
    lights("1\r\nW,WEST,35.15,-0.30,x,y,z\r\n");
    search(35.25f, 359.5f);
    EXPECT_EQ(panel(3), padded("W "));
    EXPECT_EQ(panel(5), padded(sjis("35ﾟ15.0'N 000ﾟ30.0'W"))) << "printed as the file has it";
}

TEST_F(LightSearch, ASixthLightWaitsForAKeyUnderMoreThenStartsAFreshPage) {
    // Five lights fill rows 3 to 26, so the sixth needs a new page. The seventh is out of reach
    // and must not bring up a second prompt, for which the script has no key.
    std::string file = "7\r\n";
    for (int i = 1; i <= 6; ++i) file += "L" + std::to_string(i) + ",N,35.15,139.45,x,y,z\r\n";
    file += "L7,FAR,34.30,139.00,x,y,z\r\n";
    lights(file);
    // ESC at the prompt is a key like any other.
    screen.script("dump DIR/more.txt\nkey ESC\n");
    // The search waits at the prompt until the script's ESC, so the dump taken before it holds the
    // first page and panel() afterwards shows the second.
    search(35.25f, 139.75f);
    auto more = screen.dump("more.txt");
    ASSERT_EQ(more.size(), 30u);
    EXPECT_EQ(more[28].substr(0, 12), "--- more ---");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(more[size_t(2 + 5 * i)].substr(0, 3), "L" + std::to_string(i + 1) + " ");
    EXPECT_EQ(panel(1), padded(" completed   "));
    EXPECT_EQ(panel(3), padded("L6 "));
    for (int row = 7; row <= 28; ++row) EXPECT_EQ(panel(row), padded("")) << "row " << row;
    EXPECT_EQ(platform::console_grid_row(28).substr(0, 12), std::string(12, ' ')) << "the prompt is blanked";
}

TEST_F(LightSearch, AFileThatCannotBeOpenedEndsTheProgramWithStatusOne) {
    std::strcpy(names[0], "NONE.LT3");
    // EXPECT_EXIT runs the block in a child process, so the exit does not end the tests. The dump
    // is a file and can be read here afterwards; the name must appear on the child's stderr.
    EXPECT_EXIT(
        {
            screen.script("dump DIR/fatal.txt\nkey x\n");
            search(35.25f, 139.75f);
        },
        ::testing::ExitedWithCode(1), "NONE.LT3");
    auto fatal = screen.dump("fatal.txt");
    ASSERT_EQ(fatal.size(), 30u);
    EXPECT_EQ(fatal[2].substr(0, 42), sjis("入力ファイルをオープンすることができません"));
}

} // namespace
