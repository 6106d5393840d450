// Track recall run headless in this process: the file list, the replay a record
// per key, and what it leaves on the screen and the chart.
#include "track/recall_track.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "chartview/chart_view.h"
#include "platform/beeper.h"
#include "platform/keyboard.h"
#include "track/log_file_list.h"
#include "in_process_run.h"
#include "track_run.h"
#include "track_test_support.h"
#include "tests/support/chart_views.h"

namespace {

using track_test::ScreenDump;

// A log across midnight: a repeated time, a no-fix record, a remark, a jump and
// a last line cut off without its line end.
const char* const MIDNIGHT_LOG =
    "23:59:00 3524.00,N 13950.00,E NONE NONE\r\n"
    "23:59:00 3524.10,N 13950.00,E 000.0 06.0\r\n"
    "23:59:30 NONE NONE NONE NONE\r\n"
    "23:59:50 3524.10,N 13950.00,E 000.0 06.0 buoy-abeam-to-starboard\r\n"
    "00:00:10 3524.20,N 13950.00,E 000.0 18.0\r\n"
    "00:00:20 3530.00,N 13950.00,E 000.0 99.9\r\n"
    "00:00:40 3524.30,N 13950.00,E 000.0 12.0\r\n"
    "00:01:00 3524.40,N 13950.00,E";

class RecallTrack : public ::testing::Test {
protected:
    void SetUp() override {
        track_test::set_clock();
    }
    void recall(const std::string& script) {
        screen.script(script);
        recall_track({chart, ship_marker, selection, -6.0f});
    }
    ScreenDump dump(const std::string& name) const { return ScreenDump(screen.dump(name)); }

    in_process::ScriptedScreen screen;
    const test_support::Workspace& ws = screen.ws;
    chartview::ChartView chart = test_support::region_view(2); // Tokyo Bay
    track::ShipMarker ship_marker;
    track::RecallSelection selection;
};

TEST_F(RecallTrack, AReplayAcrossMidnightSkipsRepeatsNoFixLinesAndJumps) {
    ws.write("data/GPSLG/1240303", MIDNIGHT_LOG);
    recall("key ENTER\ndump DIR/first.txt\nkey SPACE\ndump DIR/second.txt\nkey SPACE\ndump DIR/third.txt\n"
           "key SPACE\ndump DIR/fourth.txt\nkey SPACE\ndump DIR/end.txt\nkey ESC\ndump DIR/list.txt\nkey ESC\n");

    auto first = dump("first.txt");
    EXPECT_EQ(first.columns(1, 22, 56), " ***                 ［航跡呼出］　　                ***");
    EXPECT_EQ(first.panel(2), " ﾌｧｲﾙ: 1240303      ");
    EXPECT_EQ(first.panel(4), " Time 23:59:00      ");
    EXPECT_EQ(first.panel(8), "│Wake            │");
    EXPECT_EQ(first.panel(10), "│  35ﾟ 24.00'N   │");
    EXPECT_EQ(first.panel(11), "│ 139ﾟ 50.00'E   │");
    EXPECT_EQ(first.panel(13), "│                │"); // the first record shows its position only
    EXPECT_EQ(first.panel(20), "   [hit key]        ");

    // The repeated time and the no-fix record need no key; the remark is cut to 18.
    auto second = dump("second.txt");
    EXPECT_EQ(second.panel(4), " Time 23:59:50      ");
    EXPECT_EQ(second.columns(6, 1, 21), " buoy-abeam-to-star  ");
    EXPECT_EQ(second.panel(10), "│  35ﾟ 24.10'N   │");
    EXPECT_EQ(second.panel(13), "│ True Co. 000ﾟ  │");
    EXPECT_EQ(second.panel(14), "│ Magn.Co. 006ﾟ  │");
    EXPECT_EQ(second.panel(16), "│ Speed  07.2 kt │");
    EXPECT_EQ(second.panel(18), "│ Trip   0.10 M  │");

    // Over midnight: 20 seconds, not a day back.
    auto third = dump("third.txt");
    EXPECT_EQ(third.panel(4), " Time 00:00:10      ");
    EXPECT_EQ(third.columns(6, 1, 21), std::string(21, ' '));
    EXPECT_EQ(third.panel(16), "│ Speed  18.0 kt │");
    EXPECT_EQ(third.panel(18), "│ Trip   0.20 M  │");

    // 5.8 miles in 10 seconds is a jump: shown by its time, then skipped.
    auto fourth = dump("fourth.txt");
    EXPECT_EQ(fourth.panel(4), " Time 00:00:40      ");
    EXPECT_EQ(fourth.panel(10), "│  35ﾟ 24.30'N   │");
    EXPECT_EQ(fourth.panel(16), "│ Speed  12.0 kt │");
    EXPECT_EQ(fourth.panel(18), "│ Trip   0.30 M  │");

    // The cut-off last line is not used.
    auto end = dump("end.txt");
    EXPECT_EQ(end.panel(4), " Time 00:00:40      ");
    EXPECT_EQ(end.panel(20), "  [Completed]       ");
    EXPECT_EQ(end.panel(21), "  [esc] to MENU     ");

    auto list = dump("list.txt");
    EXPECT_EQ(list.panel(1), " ﾛｸﾞ･ﾌｧｲﾙ を選択    ");
    EXPECT_EQ(list.panel(3), "[1240303]           ");

    // The track in light magenta lies along the meridian between the first and last
    // plotted records; the jump left no mark to the north.
    int x = lon_to_x(chart, 139 + 50.0f / 60);
    int top = lat_to_y(chart, 35 + 24.3f / 60), bottom = lat_to_y(chart, 35 + 24.0f / 60);
    auto track = in_process::pixels_of_colour(13);
    ASSERT_FALSE(track.empty());
    for (auto [px, py] : track) {
        EXPECT_LE(std::abs(px - x), 2) << px << "," << py;
        EXPECT_GE(py, top - 2);
        EXPECT_LE(py, bottom + 2);
    }
    EXPECT_TRUE(track_test::panel_row(1).empty()); // Escape in the list clears the panel
}

// Lines that are no whole records are passed over as if they were not there: a
// record cut by a full disk (before the writer took such pieces back), an hour
// that does not exist, a latitude beyond the pole. Remarks are shown.
TEST_F(RecallTrack, PiecesOfRecordsAreSkippedAndRemarksShown) {
    ws.write("data/GPSLG/SIMRUN",
             "10:15:19 3528.40,N 13945.00,E NONE NONE SIM\r\n"
             "10:16:19 3528.46,N 13945\r\n"
             "10:17:19 3528.52,N 13945.00,E 000.0 03.6 SIM\r\n"
             "25:00:00 3528.58,N 13945.00,E 000.0 03.6\r\n"
             "10:18:19 9528.58,N 13945.00,E 000.0 03.6\r\n");
    recall("key ENTER\ndump DIR/first.txt\nkey SPACE\ndump DIR/second.txt\nkey SPACE\ndump DIR/end.txt\nkey ESC\nkey ESC\n");
    auto first = dump("first.txt");
    EXPECT_EQ(first.panel(4), " Time 10:15:19      ");
    EXPECT_EQ(first.columns(6, 1, 21), " SIM                 ");
    auto second = dump("second.txt");
    EXPECT_EQ(second.panel(4), " Time 10:17:19      ");
    EXPECT_EQ(second.columns(6, 1, 21), " SIM                 ");
    EXPECT_EQ(second.panel(10), "│  35ﾟ 28.52'N   │");
    EXPECT_EQ(second.panel(16), "│ Speed  03.6 kt │"); // over two minutes, from the first record
    EXPECT_EQ(second.panel(18), "│ Trip   0.12 M  │");
    auto end = dump("end.txt");
    EXPECT_EQ(end.panel(4), " Time 10:17:19      ");
    EXPECT_EQ(end.panel(10), "│  35ﾟ 28.52'N   │");
    EXPECT_EQ(end.panel(20), "  [Completed]       ");
}

TEST_F(RecallTrack, TheListMovesTwoToARowAndRemembersTheChoice) {
    for (const char* name : {"A", "B", "C"}) ws.write(std::string("data/GPSLG/") + name, "12:00:00 NONE NONE NONE NONE\r\n");
    ws.write("data/GPSLG/.hidden", "");
    recall("dump DIR/start.txt\nkey UP\nkey LEFT\ndump DIR/still.txt\nkey DOWN\ndump DIR/down.txt\nkey ENTER\n"
           "dump DIR/replayed.txt\nkey ESC\nkey ESC\n");
    auto start = dump("start.txt");
    EXPECT_EQ(start.panel(3), "[A]        B        ");
    EXPECT_EQ(start.panel(4), " C                  ");
    EXPECT_EQ(dump("still.txt").panel(3), "[A]        B        ");
    EXPECT_EQ(dump("down.txt").panel(4), "[C]                 ");
    // A file of no-fix records plays to its end without a key.
    auto replayed = dump("replayed.txt");
    EXPECT_EQ(replayed.panel(2), " ﾌｧｲﾙ: C            ");
    EXPECT_EQ(replayed.panel(4), " Time 12:00:00      ");
    EXPECT_EQ(replayed.panel(20), "  [Completed]       ");
    EXPECT_EQ(selection.entry, 3);

    recall("dump DIR/again.txt\nkey RIGHT\nkey ESC\n");
    EXPECT_EQ(dump("again.txt").panel(4), "[C]                 ");
    EXPECT_EQ(selection.entry, 3); // right from the last entry goes nowhere
}

TEST_F(RecallTrack, AnEmptyLogFolderSaysSoWithTheBellAndAShortPause) {
    int beeps = platform::beep_count();
    screen.script("dump DIR/empty.txt\nwait 5\n");
    int64_t before = platform::clock_now_ms();
    recall_track({chart, ship_marker, selection, -6.0f});
    EXPECT_EQ(dump("empty.txt").panel(2), "ログが有りません    ");
    EXPECT_EQ(platform::beep_count() - beeps, 1);
    // The pause is one second of the program's clock, then the panel is cleared.
    EXPECT_EQ(platform::clock_now_ms() - before, 1000);
    EXPECT_TRUE(track_test::panel_row(2).empty());
}

TEST_F(RecallTrack, AKeyTypedDuringThePauseEndsItAndWaitsForTheMenu) {
    recall("key 5\n");
    EXPECT_EQ(platform::key_pop(), '5');
}

TEST_F(RecallTrack, AnEntryThatCannotBeOpenedEndsTheProgram) {
    std::filesystem::create_directories(ws.data() / "GPSLG" / "FOLDER");
    EXPECT_EXIT(recall("key ENTER\n"), ::testing::ExitedWithCode(1), "cannot open the track log GPSLG.FOLDER");
}

} // namespace
