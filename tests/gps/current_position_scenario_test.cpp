// Main menu key 1 as a user meets it, headless, with a receiver capture replayed on
// the scripted run's clock.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "nmea_test_text.h"
#include "platform/png_file.h"
#include "platform/text_encoding.h"
#include "scripted_run.h"

namespace {

using gps_test::nmea;
using test_support::read_dump_utf8;
using test_support::RunResult;
using test_support::run_orika;
using test_support::Workspace;

// It has the time and position of FIX but no course or speed, so those panel rows can only be
// filled from the RMC sentence.
const std::string GGA = nmea("GPGGA,012345,3524.000,N,13950.000,E,1,08,0.9,5.0,M,36.7,M,,");
const std::string FIX = nmea("GPRMC,012345,A,3524.000,N,13950.000,E,4.2,350.0,010524,7.0,W");
// The position fields are filled although the status is V, so a screen that overlooked the status
// would show a position here and fail.
const std::string NO_FIX = nmea("GPRMC,012345,V,3524.000,N,13950.000,E,0.0,0.0,010524,,");
const std::string BLANK_19(19, ' ');

// A small chart of Tokyo Bay, region 2.
void write_region_two(const Workspace& ws) {
    ws.write("data/COAST/TOKYOWAN.CT3", "35.2000,139.4000\r\n35.2500,139.4500\r\n");
    ws.write("data/LIGHT/TOKYOWAN.LT3", "0\r\n");
}

// Region 2 with a receiver capture; the clock starts at 10:00:00.
RunResult run_with_capture(const Workspace& ws, const std::string& capture, const std::string& script) {
    write_region_two(ws);
    ws.write("capture.nmea", capture);
    return run_orika(ws, script, {"--gps", "file:capture.nmea", "--clock", "2024-05-01T10:00:00"});
}

// Screen cells of a dumped row (UTF-8) from a 1-based column, back in UTF-8.
std::string cells(const std::string& row, size_t column, size_t count) {
    // In CP932 a half-width character is one byte and a full-width one two, which is also its
    // width in cells, so a byte offset serves as a column. In UTF-8 it would not: ﾟ takes three
    // bytes and one cell. A range must not begin or end inside a full-width character.
    return platform::cp932_to_utf8(platform::utf8_to_cp932(row).substr(column - 1, count));
}

// ASSERT_TRUE can only stand in a function returning void, so an unreadable picture is recorded as
// a failure here and the caller goes on with what it gets.
std::vector<uint32_t> pixels_of(const Workspace& ws, const std::string& name) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(platform::read_png_rgb((ws.dir() / name).string(), px, w, h)) << name;
    return px;
}

TEST(CurrentPositionScenario, AValidFixIsShownAndMarkedOnTheChart) {
    Workspace ws;
    // Region 2 is chosen and pictured before key 1, so that the two pictures differ only by what
    // the position screen did.
    RunResult r = run_with_capture(ws, GGA + FIX,
                                   "key 2\nscreenshot before.png\nkey 1\nwait 5000\ndump fix.txt\nscreenshot fix.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Rows of a dump count from 0 and columns in cells() from 1: screen[7] is the eighth row. The
    // clock row has the run's own 10:00:00, the row below it the sentence's 01:23:45. The magnetic
    // course is 350 plus 7 degrees west, 357.
    auto screen = read_dump_utf8(ws.dir() / "fix.txt");
    EXPECT_NE(screen[0].find("1)現在位置"), std::string::npos) << "back at the main menu";
    EXPECT_EQ(cells(screen[1], 1, 19), " GPS FIX ONE SHOT  ");
    EXPECT_EQ(cells(screen[2], 1, 19), " 10:00:00  Renewed ");
    EXPECT_EQ(cells(screen[3], 1, 19), " 01:23:45  Satelite");
    EXPECT_EQ(cells(screen[5], 2, 12), "Position    ");
    EXPECT_EQ(cells(screen[7], 4, 11), "35ﾟ24.00'N ");
    EXPECT_EQ(cells(screen[8], 3, 11), "139ﾟ50.00'E");
    EXPECT_EQ(cells(screen[10], 3, 13), "Tr.Co   350 ﾟ");
    EXPECT_EQ(cells(screen[11], 3, 13), "Mg.Co   357 ﾟ");
    EXPECT_EQ(cells(screen[12], 3, 14), "Speed  04.2 kt");

    // The chart changed only by the light red mark.
    auto before = pixels_of(ws, "before.png"), after = pixels_of(ws, "fix.png");
    ASSERT_EQ(before.size(), after.size());
    int marked = 0, other = 0;
    // The pixels lie row after row, 640 to a row: index 1290 is x 10, y 2. The left 160 pixels are
    // 20 text columns of 8, the top 16 are the first text row, and 448 is where the last two of
    // the 30 rows begin.
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i]) continue;
        size_t x = i % 640, y = i / 640;
        if (x < 160 || y < 16 || y >= 448) continue; // the text panel and lines
        (after[i] == 0xFF5555 ? marked : other)++;
    }
    EXPECT_GT(marked, 0);
    // A pixel of another colour would mean that the screen drew over the chart or failed to
    // restore it.
    EXPECT_EQ(other, 0);
}

// The three ways to come back without a position. Each must return to the main menu and leave the
// position row blank, and they differ in the message on the fourth row.
TEST(CurrentPositionScenario, NoFixNoSignalAndEscapeWhileWaiting) {
    struct Case {
        const char* name;
        std::string capture;
        const char* script;
        const char* row4;
        // Expected text of the clock row. Left empty, it stands for 19 blanks: only the void
        // sentence, which did arrive, renews the clock row.
        const char* row3;
    } cases[] = {
        {"status void", NO_FIX, "key 2\nkey 1\nwait 5000\ndump after.txt\n", " Signal N.A.       ", " 10:00:00  Renewed "},
        {"silence", "", "key 2\nkey 1\nwait 5000\ndump after.txt\n", " No GPS Signal     ", ""},
        {"escape while waiting", GGA + FIX, "key 2\nkey 1\ndump waiting.txt\nkey ESC\ndump after.txt\n",
         " Waiting GPS signal", ""},
    };
    // Every case has a workspace of its own, so no chart, capture or dump of an earlier one can be
    // read by mistake.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace ws;
        RunResult r = run_with_capture(ws, c.capture, c.script);
        ASSERT_EQ(r.status, 0) << r.err;
        auto screen = read_dump_utf8(ws.dir() / "after.txt");
        EXPECT_NE(screen[0].find("1)現在位置"), std::string::npos) << "back at the main menu";
        EXPECT_EQ(cells(screen[3], 1, 19), c.row4);
        EXPECT_EQ(cells(screen[2], 1, 19), *c.row3 ? c.row3 : BLANK_19);
        EXPECT_EQ(cells(screen[7], 1, 19), BLANK_19) << "no position";
        // The case is found by its name. If it is renamed in the table and not here, these checks
        // are skipped without a failure. Its capture holds a valid fix, but the script has no wait
        // step before ESC, so the first dump still finds the screen waiting.
        if (std::string(c.name) == "escape while waiting") {
            auto waiting = read_dump_utf8(ws.dir() / "waiting.txt");
            EXPECT_EQ(cells(waiting[0], 22, 52), "***           ［ＧＰＳ確定位置］　ONE SHOT       ***");
            EXPECT_EQ(cells(waiting[3], 1, 19), " Waiting GPS signal");
        }
    }
}

// Region 2 with one of the real receiver logs as the capture.
RunResult run_with_log(const Workspace& ws, const std::string& log, const std::string& script) {
    // The log is read where it lies in the test data and is not copied into the workspace.
    write_region_two(ws);
    std::string path = std::string(GPS_TEST_DATA_DIR) + "/logs/" + log;
    return run_orika(ws, script, {"--gps", "file:" + path, "--clock", "2024-05-01T10:00:00"});
}

TEST(CurrentPositionScenario, ModernReceiversShowDashesForWhatTheyLeaveEmpty) {
    struct Case {
        const char* log;
        int presses;               // of key 1: each one reads the log's next RMC sentence
        const char* satellite_row;
        const char* lat;
        const char* lon;
        const char* course;
        // Dashes wherever the course has them: the first log does send a variation, 1.7 W, but
        // there is no course to apply it to. West is added to the true course and east subtracted,
        // and the result is rounded to a whole degree.
        const char* magnetic;
        const char* speed;
    } cases[] = {
        // 0.0 knots, course empty, 1.7 W
        {"telit-pls83-w.log", 1, " 04:35:39  Satelite", "43ﾟ33.19'N ", "001ﾟ27.62'E", "Tr.Co   --- ﾟ", "Mg.Co   --- ﾟ",
         "Speed  00.0 kt"},
        // 0.025 knots, course and variation empty, mode A
        {"ublox-zed-f9p-nmea.log", 1, " 00:39:56  Satelite", "45ﾟ52.65'S ", "170ﾟ30.01'E", "Tr.Co   --- ﾟ",
         "Mg.Co   --- ﾟ", "Speed  00.0 kt"},
        // 225.97 true, variation empty before the mode D: the default 6.0 W gives 231.97
        {"mt3339.log", 1, " 20:26:40  Satelite", "44ﾟ04.13'N ", "121ﾟ18.85'W", "Tr.Co   226 ﾟ", "Mg.Co   232 ﾟ",
         "Speed  00.0 kt"},
        // 129.5 true, variation empty before the mode A: 135.5
        {"ch-4711.log", 1, " 13:56:51  Satelite", "55ﾟ43.03'N ", "037ﾟ24.72'E", "Tr.Co   130 ﾟ", "Mg.Co   136 ﾟ",
         "Speed  00.0 kt"},
        // 301.9 true, 18.3 E: 283.6
        {"quectel.log", 1, " 02:20:21  Satelite", "36ﾟ44.76'S ", "174ﾟ44.07'E", "Tr.Co   302 ﾟ", "Mg.Co   284 ﾟ",
         "Speed  00.0 kt"},
        // its 18th RMC sentence, the one without a course
        {"quectel.log", 18, " 02:20:38  Satelite", "36ﾟ44.76'S ", "174ﾟ44.07'E", "Tr.Co   --- ﾟ", "Mg.Co   --- ﾟ",
         "Speed  00.0 kt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.log) + " " + std::to_string(c.presses));
        Workspace ws;
        std::string script = "key 2\n";
        // One key press takes one RMC sentence, so 18 presses leave the eighteenth on the panel:
        // 02:20:38, 17 seconds after the 02:20:21 of the first.
        for (int i = 0; i < c.presses; ++i) script += "key 1\nwait 5\n";
        RunResult r = run_with_log(ws, c.log, script + "dump fix.txt\n");
        ASSERT_EQ(r.status, 0) << r.err;
        auto screen = read_dump_utf8(ws.dir() / "fix.txt");
        EXPECT_EQ(cells(screen[3], 1, 19), c.satellite_row);
        EXPECT_EQ(cells(screen[7], 4, 11), c.lat);
        EXPECT_EQ(cells(screen[8], 3, 11), c.lon);
        // One cell more than the text is compared in these three rows, and it must be blank. A
        // text that is a cell too long or has slipped to the right fails here.
        EXPECT_EQ(cells(screen[10], 3, 14), std::string(c.course) + " ");
        EXPECT_EQ(cells(screen[11], 3, 14), std::string(c.magnetic) + " ");
        EXPECT_EQ(cells(screen[12], 3, 15), std::string(c.speed) + " ");
    }
}

TEST(CurrentPositionScenario, KeyOneAgainGoesOnWhereTheCaptureStopped) {
    Workspace ws;
    // The place in the capture has to outlive a visit to the screen. Starting again from the top
    // would show 20:26:40 twice, and letting the log run on with the clock during the long wait
    // would skip past 20:26:41.
    RunResult r = run_with_log(ws, "mt3339.log", "key 2\nkey 1\nwait 5\ndump first.txt\nwait 60\nkey 1\nwait 5\ndump second.txt\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(cells(read_dump_utf8(ws.dir() / "first.txt")[3], 1, 19), " 20:26:40  Satelite");
    EXPECT_EQ(cells(read_dump_utf8(ws.dir() / "second.txt")[3], 1, 19), " 20:26:41  Satelite")
        << "the next sentence of the log, a minute later or not";
}

TEST(CurrentPositionScenario, TheSimulatedReceiverGivesAPositionInTheRegion) {
    Workspace ws;
    write_region_two(ws);
    // The simulated vessel's place on its circle follows the clock: a fixed start
    // makes the position the same at any time of day.
    RunResult r = run_orika(ws, "key 2\nkey 1\nwait 3000\ndump sim.txt\n",
                            {"--gps", "sim", "--clock", "2026-06-01T03:10:00"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto screen = read_dump_utf8(ws.dir() / "sim.txt");
    // From column 10 on, which leaves out the sentence's time in columns 2 to 9.
    EXPECT_EQ(cells(screen[3], 10, 10), "  Satelite");
    // Only the leading cells are fixed: any latitude from 35ﾟ20' up to 35ﾟ30' passes, and any
    // minutes of longitude 139ﾟ. The speed below is compared in full.
    EXPECT_EQ(cells(screen[7], 4, 4), "35ﾟ2");
    EXPECT_EQ(cells(screen[8], 3, 4), "139ﾟ");
    EXPECT_EQ(cells(screen[12], 3, 14), "Speed  06.0 kt");
}

// A receiver that cannot be opened, at both GPS screens: the notice stands on the
// two bottom rows until a key, the chart stays as it was, the program runs on.
TEST(CurrentPositionScenario, AReceiverThatCannotBeOpenedNeverEndsTheProgram) {
    // One source is a device path that does not exist, the other a port that refuses. The second
    // counts on nothing listening on port 1 of the machine that runs the test.
    struct Case {
        const char* source;
        const char* reason;
    } cases[] = {
        {"/nonexistent/ttyUSB9", "no such device (is the receiver plugged in?)"},
        {"tcp://127.0.0.1:1", "no connection to 127.0.0.1:1: Connection refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        Workspace ws;
        write_region_two(ws);
        // Both screens are tried in one run: SPACE takes away the first notice and ESC the second.
        // The keys in between lead to the other GPS screen, so the program must have gone on after
        // the first failure to get there.
        RunResult r = run_orika(ws,
                                "key 2\nscreenshot before.png\n"
                                "key 1\ndump one.txt\nkey SPACE\ndump after_one.txt\nscreenshot after_one.png\n"
                                "key 2\nkey ENTER\nkey ENTER\ndump two.txt\nkey ESC\nscreenshot after_two.png\n"
                                "key CTRL+F\nscreenshot redrawn.png\n",
                                {"--gps", c.source, "--clock", "2024-05-01T10:00:00"});
        EXPECT_EQ(r.status, 0) << r.err;
        // The reason goes to the error output only. On the screen the notice is its first line
        // and, below it, the bare source text.
        const std::string notice = std::string("ポートを初期化できません\norika: cannot open the GPS source '") +
                                   c.source + "': " + c.reason + "\n";
        // Once for each screen that tried to open the receiver, and nothing else on the error
        // output.
        EXPECT_EQ(r.err, notice + notice);
        for (const char* dump : {"one.txt", "two.txt"}) {
            auto screen = read_dump_utf8(ws.dir() / dump);
            // ASSERT and not EXPECT, because rows 28 and 29 are indexed next and a shorter dump
            // would be read past its end.
            ASSERT_EQ(screen.size(), 30u) << dump;
            // The twelve full-width characters fill 24 cells, so 55 blanks make up the 79
            // compared.
            EXPECT_EQ(cells(screen[28], 1, 79), "ポートを初期化できません" + std::string(79 - 24, ' ')) << dump;
            // The source is plain ASCII, so its length in bytes is its width in cells: 20 for the
            // device path, then 59 blanks.
            EXPECT_EQ(cells(screen[29], 1, 79), c.source + std::string(79 - std::string(c.source).size(), ' '))
                << dump;
        }
        auto one = read_dump_utf8(ws.dir() / "one.txt");
        EXPECT_NE(one[0].find("1)現在位置"), std::string::npos) << "the menu line stays while the notice stands";
        auto after = read_dump_utf8(ws.dir() / "after_one.txt");
        EXPECT_NE(after[0].find("1)現在位置"), std::string::npos) << "back at the main menu";
        for (int row : {28, 29}) EXPECT_EQ(cells(after[size_t(row)], 1, 79), std::string(79, ' ')) << row;
        auto before = pixels_of(ws, "before.png");
        // Whole pictures are compared, text rows included, so a remnant of the notice or a spoilt
        // chart pixel fails in any of the three.
        for (const char* shot : {"after_one.png", "after_two.png", "redrawn.png"})
            EXPECT_EQ(pixels_of(ws, shot), before) << shot << ": the screen is not as it was";
    }
}

} // namespace
