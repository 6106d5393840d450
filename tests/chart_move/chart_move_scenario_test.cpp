// The chart-move screen as a user reaches it: region 1, main menu key 5. An
// accepted move redraws the chart around the new centre at the new range, which
// the next chart move shows in its readout.
#include <gtest/gtest.h>

#include <string>

#include "in_process_run.h"
#include "platform/png_file.h"
#include "platform/text_encoding.h"
#include "scripted_run.h"

namespace {

using in_process::read_dump;
using in_process::shows_main_menu;
using test_support::RunResult;
using test_support::run_orika;
using test_support::Workspace;


class ChartMoveScenario : public ::testing::Test {
protected:
    void SetUp() override {
        ws.write("data/COAST/KANTOH.CT3", "35.0000,139.3000\r\n35.1000,139.4000\r\n");
        ws.write("data/LIGHT/KANTOH.LT3", "0\r\n");
    }
    std::string readout(const std::string& dump) { return read_dump(ws.dir() / dump)[28].substr(21, 22); }
    Workspace ws;
};

TEST_F(ChartMoveScenario, EnterWithoutMovingRedrawsHalfAPixelNorth) {
    RunResult r = run_orika(ws, "key 1\nkey 5\ndump first.txt\nkey ENTER\ndump menu.txt\nkey 5\ndump second.txt\n"
                                "key ESC\nkey ESC\nkey ESC\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readout("first.txt"), sjis("34ﾟ45.14'N 139ﾟ10.00'E"));
    EXPECT_TRUE(shows_main_menu(read_dump(ws.dir() / "menu.txt")));
    // The window centre is again half a pixel north of the (moved) chart centre.
    EXPECT_EQ(readout("second.txt"), sjis("34ﾟ45.28'N 139ﾟ10.00'E"));
}

TEST_F(ChartMoveScenario, ZoomOf1152WidensTheRedrawnChart) {
    RunResult r = run_orika(ws, "key 1\nkey 5\nkey PGDN\nkey PGDN\nkey PGUP\nkey ENTER\n"
                                "key 5\nmouse 0 0\ndump corner.txt\nkey ESC\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The top-left corner of the window: the new north edge is the centre plus
    // 1.152 degrees, the west edge widened alike.
    EXPECT_EQ(readout("corner.txt"), sjis("35ﾟ54.26'N 137ﾟ38.15'E"));
}

TEST_F(ChartMoveScenario, EscapeLeavesTheChartAndBringsTheMenuBack) {
    RunResult r = run_orika(ws, "key 1\nscreenshot before.png\nkey 5\nmouse 300 100\npress right\nwait 0.1\n"
                                "release\nkey ESC\ndump after.txt\nscreenshot after.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The chart is as it was but for the preview box, which stays.
    std::vector<uint32_t> before, after_px;
    int w = 0, h = 0;
    ASSERT_TRUE(platform::read_png_rgb((ws.dir() / "before.png").string(), before, w, h));
    ASSERT_TRUE(platform::read_png_rgb((ws.dir() / "after.png").string(), after_px, w, h));
    size_t box = 0, other = 0;
    for (int y = 19; y <= 444; ++y)
        for (int x = 169; x <= 633; ++x) {
            size_t i = size_t(y) * 640 + size_t(x);
            if (before[i] == after_px[i]) continue;
            (after_px[i] == 0xAA5500 ? box : other)++;
        }
    EXPECT_GT(box, 0u);
    EXPECT_EQ(other, 0u);
    auto after = read_dump(ws.dir() / "after.txt");
    EXPECT_TRUE(shows_main_menu(after));
    for (int row = 1; row < 28; ++row) EXPECT_EQ(after[size_t(row)].substr(0, 20), std::string(20, ' ')) << row + 1;
    EXPECT_EQ(after[28], std::string(80, ' '));
}

} // namespace
