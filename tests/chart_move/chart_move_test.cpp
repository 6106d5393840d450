// The chart-move screen driven as a user drives it: a script of mouse moves,
// buttons and keys taken at the screen's idle waits, on the chart of region 1.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/chart_move/chart_move.h"
#include "chartview/chart_view.h"
#include "in_process_run.h"
#include "platform/console.h"
#include "platform/mouse_driver.h"
#include "platform/text_encoding.h"
#include "tests/support/chart_views.h"

namespace {

using in_process::Pixels;
using in_process::pixels_of_colour;
using in_process::screen_is_blank;

// count cells of a code page 932 row from a 0-based column (a two-byte character is two cells).
std::string cells(const std::string& row, size_t column, size_t count) { return row.substr(column, count); }

// The pixels of a rectangle's edges that lie in the chart window.
void add_box(Pixels& p, int left, int right, int top, int bottom) {
    auto put = [&](int x, int y) {
        if (x >= 169 && x <= 633 && y >= 19 && y <= 444) p.insert({x, y});
    };
    for (int x = left; x <= right; ++x) {
        put(x, top);
        put(x, bottom);
    }
    for (int y = top; y <= bottom; ++y) {
        put(left, y);
        put(right, y);
    }
}

// Region 1: centre 34 45 N 139 10 E, range 60 minutes.
class ChartMove : public ::testing::Test {
protected:
    ChartMoveResult run(const std::string& script) {
        screen.script(script);
        return move_chart(chart);
    }
    std::vector<std::string> dump(const std::string& name) { return screen.dump(name); }

    in_process::ScriptedScreen screen;
    chartview::ChartView chart = test_support::region_view(1);
};

TEST_F(ChartMove, HelpPanelHeadingAndReadoutThenEscapeLeavesTheTextAreasBlank) {
    EXPECT_EQ(run("key z\ndump DIR/help.txt\nkey ESC\n"), ChartMoveResult::cancelled);
    auto help = dump("help.txt");
    ASSERT_EQ(help.size(), 30u);
    EXPECT_EQ(cells(help[0], 21, 59), sjis(" ***      [右ｸﾘｯｸ]:範囲円       　[左ｸﾘｯｸ]:決定     ***    "));
    const std::map<int, const char*> panel = {
        {3, " [位置変更]"}, {5, "     ↑"},      {6, "   ←  →"},     {7, "     ↓"},     {10, " [縮    尺]"},
        {12, "  ROLL UP"},  {13, "  ROLL DOWN"}, {16, " [範    囲]"}, {18, "  SPACE ｷｰ"},
    };
    for (int row = 2; row <= 28; ++row) {
        std::string want = panel.count(row) ? sjis(panel.at(row)) : "";
        want.resize(20, ' ');
        EXPECT_EQ(cells(help[size_t(row - 1)], 0, 20), want) << "row " << row;
    }
    // The window centre (401, 231) lies half a pixel north of the chart centre.
    EXPECT_EQ(cells(help[28], 21, 22), sjis("34ﾟ45.14'N 139ﾟ10.00'E"));
    // ESC leaves the texts blank and the cursor hidden.
    for (int r = 0; r < platform::TEXT_ROWS - 1; ++r)
        EXPECT_EQ(platform::console_grid_row(r), std::string(80, ' ')) << "row " << r + 1;
    EXPECT_FALSE(platform::mouse_driver_cursor_visible());
}

TEST_F(ChartMove, EnterWithoutMovingCentresHalfAPixelNorthWithTheSameRangeOnAClearScreen) {
    EXPECT_EQ(run("key ENTER\n"), ChartMoveResult::accepted);
    // Row 231 lies 212 rows below the window top, half a row north of the 212.5 middle.
    EXPECT_EQ(chart.lat_center, 34.752354f);
    EXPECT_EQ(chart.lon_center, 139.16667f);
    EXPECT_EQ(chart.range, 1.0f);
    EXPECT_TRUE(screen_is_blank());
    EXPECT_FALSE(platform::mouse_driver_cursor_visible());
}

TEST_F(ChartMove, PageDownTwicePageUpOnceGivesTheRangeTimes1152) {
    EXPECT_EQ(run("key PGDN\nkey PGDN\nkey PGUP\nkey ENTER\n"), ChartMoveResult::accepted);
    EXPECT_EQ(chart.range, 1.1520001f) << "1.2 x 1.2 x 0.8, rounded to float at each step";
}

TEST_F(ChartMove, BoxesShowTheNewExtentClippedToTheWindowAndStayAfterEscape) {
    // Space at zoom 1, then ROLL DOWN by its other code ($): zoom 0.8.
    EXPECT_EQ(run("key SPACE\nkey $\nkey ESC\n"), ChartMoveResult::cancelled);
    Pixels want;
    add_box(want, 169, 632, 18, 443); // the top edge lies above the window
    add_box(want, 215, 586, 60, 401);
    EXPECT_EQ(pixels_of_colour(RANGE_BOX_COLOUR), want);
}

TEST_F(ChartMove, HeldRightButtonDrawsOneBoxAndBothButtonsDoNothing) {
    EXPECT_EQ(run("mouse 300 200\npress right\nwait 0.1\n"
                  "mouse 350 250\nwait 0.1\nrelease\n"     // held: no box at the second place
                  "mouse 450 300\npress right\nwait 0.1\nrelease\n"
                  "mouse 500 350\npress both\nwait 0.1\nrelease\nwait 0.1\n"
                  "key ESC\n"),
              ChartMoveResult::cancelled)
        << "both buttons together do not accept";
    Pixels want;
    add_box(want, 68, 531, -12, 412);
    add_box(want, 218, 681, 87, 512);
    EXPECT_EQ(pixels_of_colour(RANGE_BOX_COLOUR), want);
}

TEST_F(ChartMove, ArrowKeysMoveTenPixelsWithinTheWindowAndTheReadoutFollows) {
    std::string keys;
    for (int i = 0; i < 25; ++i) keys += "key LEFT\n";
    keys += "key UP\nkey UP\nkey UP\n";
    EXPECT_EQ(run(keys + "dump DIR/moved.txt\nkey ENTER\n"), ChartMoveResult::accepted);
    // 25 steps left end at the window's left column; three up reach row 201.
    EXPECT_EQ(cells(dump("moved.txt")[28], 21, 22), sjis("34ﾟ53.61'N 137ﾟ50.28'E"));
    EXPECT_EQ(chart.lat_center, 34.893528f);
    EXPECT_EQ(chart.lon_center, 137.83792f) << "the window's west edge";
}

TEST_F(ChartMove, LeftClickAcceptsTheCentreOfTheLastMovement) {
    EXPECT_EQ(run("mouse 169 201\nwait 0.1\npress left\nwait 0.1\nrelease\n"), ChartMoveResult::accepted);
    EXPECT_EQ(chart.lat_center, 34.893528f);
    EXPECT_EQ(chart.lon_center, 137.83792f);
    EXPECT_TRUE(screen_is_blank());
}

} // namespace
