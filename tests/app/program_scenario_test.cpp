// The program as a user drives it: region menu, main menu, restart and exit paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/png_file.h"
#include "scripted_run.h"

namespace {

using test_support::read_dump_utf8;
using test_support::RunResult;
using test_support::run_orika;
using test_support::run_orika_args;
using test_support::Workspace;

// A small chart of Tokyo Bay for region 2: two coast polylines and one light.
void write_region_two(const Workspace& ws) {
    // The 99,0 row parts the polylines: three points before it make the first line, the two after
    // it the second, and without it the five points would run on as one line.
    ws.write("data/COAST/TOKYOWAN.CT3",
             "35.2000,139.4000\r\n35.2500,139.4500\r\n35.3000,139.4000\r\n99,0\r\n"
             "35.1500,139.5000\r\n35.1500,140.0000\r\n");
    ws.write("data/LIGHT/TOKYOWAN.LT3", "1\r\nM1234,KANNON,35.1521,139.4445,Fl W,15s,19M\r\n");
}

// Uses EXPECT, not ASSERT, because googletest's fatal checks work only in functions that return
// void. After a failed read the caller therefore still gets a vector back, while the test is
// already marked as failed.
std::vector<uint32_t> pixels_of(const std::filesystem::path& png) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(platform::read_png_rgb(png.string(), px, w, h)) << png;
    // Both sizes are pinned so that two pictures can be compared index by index: each holds 640 *
    // 480 = 307200 pixels in the same layout.
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    return px;
}

// Dumps the region menu at three moments and photographs the chart on two visits. Anything a key
// leaves behind, on the screen or in the program's state, shows up as a difference between those
// files.
TEST(ProgramScenario, RegionMenuIgnoresOtherKeysAndRestartGivesTheSameChart) {
    Workspace ws;
    write_region_two(ws);
    // title0 is taken before any key. The typed 9a0, ENTER, UP and CTRL+F must then leave the menu
    // untouched, key 2 opens the chart, and ESC comes back to the menu. The 9 after it is ignored
    // again, so the second key 2 starts from the same place as the first.
    RunResult r = run_orika(ws,
                            "dump title0.txt\n"
                            "type 9a0\n"
                            "key ENTER\n"
                            "key UP\n"
                            "key CTRL+F\n"
                            "dump title1.txt\n"
                            "key 2\n"
                            "dump menu.txt\n"
                            "screenshot chart1.png\n"
                            "key ESC\n"
                            "dump title2.txt\n"
                            "key 9\n"
                            "key 2\n"
                            "screenshot chart2.png\n");
    // Fatal, because the dumps and screenshots read below exist only if the script ran through.
    ASSERT_EQ(r.status, 0) << r.err;
    auto title0 = read_dump_utf8(ws.dir() / "title0.txt");
    // A dump has one string for each of the 30 text rows; checking this first keeps the index 1
    // below in range.
    ASSERT_EQ(title0.size(), 30u);
    EXPECT_NE(title0[1].find("Ver 5.0V"), std::string::npos);
    // Whole screens are compared, so even one echoed character of the ignored keys would fail
    // here.
    EXPECT_EQ(title0, read_dump_utf8(ws.dir() / "title1.txt"));
    // Coming back from the chart must restore every row of the menu, with no text of the main menu
    // left over.
    EXPECT_EQ(title0, read_dump_utf8(ws.dir() / "title2.txt"));
    auto menu = read_dump_utf8(ws.dir() / "menu.txt");
    // The row is compared whole, so the 21 blanks that place the menu and the blank after its last
    // entry count too.
    EXPECT_EQ(menu[0], std::string(21, ' ') + "1)現在位置  2)航跡記録  3)航跡呼出  4)航海計画  5)海図移動" + " ");
    EXPECT_EQ(pixels_of(ws.dir() / "chart1.png"), pixels_of(ws.dir() / "chart2.png"));
}

TEST(ProgramScenario, EscapeAtTheRegionMenuEndsTheProgramWithStatusZero) {
    Workspace ws;
    // A script that runs out also ends the program with status 0, so the status alone would not
    // show that ESC did it. The missing never.txt does: the step after ESC was not reached.
    RunResult r = run_orika(ws, "key ESC\ndump never.txt\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(std::filesystem::exists(ws.dir() / "never.txt"));
}

TEST(ProgramScenario, TheEndOfTheScriptClosesTheProgramCleanly) {
    Workspace ws;
    write_region_two(ws);
    // The script stops with the chart on the screen and the main menu waiting for a key, so the
    // end comes in the middle of a key wait and not at a menu's exit.
    RunResult r = run_orika(ws, "key 2\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // Stricter than the status: a normal close must not print even a warning.
    EXPECT_EQ(r.err, "");
}

TEST(ProgramScenario, AMissingCoastFileEndsTheProgramWithStatusOne) {
    Workspace ws; // no chart files at all
    // The first dump catches the message while it waits, key x answers it, and the second dump
    // must not happen because that key ends the program.
    RunResult r = run_orika(ws, "key 2\ndump message.txt\nkey x\ndump never.txt\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("TOKYOWAN.CT3"), std::string::npos) << r.err;
    auto screen = read_dump_utf8(ws.dir() / "message.txt");
    // The message, and the file's name on the next row.
    auto row = std::find_if(screen.begin(), screen.end(), [](const std::string& r) {
        // Here r is one row of the screen, hiding the RunResult of the same name. The search is
        // for a part of the row, so the message's column does not matter.
        return r.find("入力ファイルをオープンすることができません") != std::string::npos;
    });
    ASSERT_NE(row, screen.end());
    // The next row is read through row[1], which is valid only if the message is not on the last
    // row.
    ASSERT_NE(row + 1, screen.end());
    // Nineteen characters from column 0: 5 for COAST, 1 for the backslash, 12 for TOKYOWAN.CT3 and
    // 1 blank, which shows that the name ends there.
    EXPECT_EQ(row[1].substr(0, 19), "COAST\\TOKYOWAN.CT3 ");
    EXPECT_FALSE(std::filesystem::exists(ws.dir() / "never.txt")) << "the key ends the program";

    // Closing the window (here: the script running out) while the message waits ends with 1 too.
    RunResult closed = run_orika(ws, "key 2\n");
    // The same workspace still has no charts, so the message comes up again, this time with no key
    // to answer it. The status stays 1 although a script's end at the main menu gives 0.
    EXPECT_EQ(closed.status, 1);
}

TEST(ProgramScenario, CtrlFRedrawsTheChartOverWhatIsOnTheScreen) {
    Workspace ws;
    write_region_two(ws);
    // A preview box of the chart-move screen stays after ESC until the chart is cleared.
    RunResult r = run_orika(ws,
                            "key 2\n"
                            "screenshot plain.png\n"
                            "key 5\n"
                            "key PGUP\n"
                            "key ESC\n"
                            "screenshot boxed.png\n"
                            "key CTRL+F\n"
                            "screenshot redrawn.png\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto plain = pixels_of(ws.dir() / "plain.png"), boxed = pixels_of(ws.dir() / "boxed.png"),
         redrawn = pixels_of(ws.dir() / "redrawn.png");
    // Brown marks the preview box. The count of 0 on the plain chart proves that nothing else
    // there uses the colour, so any brown pixel later comes from the box.
    const uint32_t brown = 0xAA5500;
    auto count = [&](const std::vector<uint32_t>& px) { return std::count(px.begin(), px.end(), brown); };
    EXPECT_EQ(count(plain), 0);
    EXPECT_GT(count(boxed), 0);
    EXPECT_GT(count(redrawn), 0) << "the redraw does not clear the screen";
    // ... and the chart itself is drawn again on top: every coast pixel of the plain chart is back.
    const uint32_t coast = 0x55FFFF;
    // Checked in one direction only: coast pixels of the plain chart must be coast again, while
    // other pixels may differ because the box is still there.
    for (size_t i = 0; i < plain.size(); ++i)
        if (plain[i] == coast) {
            // Fatal, so that a missing coast stops at its first pixel instead of reporting
            // thousands.
            ASSERT_EQ(redrawn[i], coast) << "pixel " << i;
        }
}

// Each row is one command line with its exit status and a piece of what it prints. Besides the
// refusals with 2, the table holds help and version, which end with 0, and a well-formed import
// whose file cannot be read, which ends with 1.
TEST(ProgramOptions, WrongOptionsAreRefusedWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        int status;
        // Matched as a substring, so a row may give just the start of a message. A closing line
        // break pins the end: the row for PIN 47a1x shows that the message stops after "digits"
        // and does not go on to repeat the value.
        const char* says; // in standard output (help, version) or standard error
    } cases[] = {
        {{"--help"}, 0, "--gps SOURCE"},
        {{"--version"}, 0, "orika 1.0.0"},
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"--scale", "0"}, 2, "--scale takes a whole number from 1 to 8"},
        {{"--scale"}, 2, "option --scale needs a value"},
        {{"--headless"}, 2, "--headless needs --script"},
        {{"--script", "x.txt"}, 2, "--script runs only with --headless"},
        {{"--headless", "--script", "missing.txt"}, 2, "cannot read the script missing.txt"},
        {{"--headless", "--script", "bad.txt"}, 2, "bad.txt:2: unknown step 'jump'"},
        {{"--headless", "--script", "bad.txt", "--clock", "2024-02-30T10:00:00"}, 2, "--clock takes a local time"},
        {{"--help"}, 0, "this machine's time\n                     zone (TZ) unless --utc-offset"},
        {{"--utc-offset", "+09:00"}, 2, "--utc-offset is for --export-gpx, --import-gpx and --time gps"},
        {{"--utc-offset", "+09:00", "--time", "machine"}, 2, "--utc-offset is for --export-gpx, --import-gpx and"},
        {{"--time", "receiver"}, 2, "--time takes gps or machine, not 'receiver'"},
        {{"--classic", "--time", "gps"}, 2, "--time is an addition, which --classic turns off"},
        {{"--classic", "--time", "machine"}, 2, "--time is an addition, which --classic turns off"},
        {{"--export-gpx", "LOG", "--utc-offset", "+9:00"}, 2, "--utc-offset takes +HH:MM or -HH:MM"},
        {{"--export-gpx", "LOG", "--utc-offset", "+14:30"}, 2, "from -12:00 to +14:00, not '+14:30'"},
        {{"--export-gpx", "LOG", "--utc-offset", "-12:01"}, 2, "--utc-offset takes"},
        {{"--export-gpx", "LOG", "--utc-offset", "+05:60"}, 2, "--utc-offset takes"},
        {{"--charts"}, 2, "option --charts needs a value"},
        {{"--import-gpx", "day.gpx"}, 2, "--import-gpx needs the GPX file and the name of the new log"},
        {{"--import-gpx", "day.gpx", "DAY", "--utc-offset", "+9"}, 2, "--utc-offset takes +HH:MM or -HH:MM"},
        {{"--import-gpx", "missing.gpx", "DAY", "--utc-offset", "-03:30"}, 1, "cannot read the GPX file missing.gpx"},
        {{"--classic", "--route", "TRIP"}, 2, "--route, --arrival and --nmea-out are additions, which --classic"},
        {{"--arrival", "11"}, 2, "--arrival takes a number from 0 to 10, not '11'"},
        {{"--arrival", "0.1x"}, 2, "--arrival takes"},
        {{"--nmea-out-baud", "9600"}, 2, "--nmea-out-baud is the bit rate of --nmea-out's serial device"},
        {{"--gps-baud", "4000"}, 2, "--gps-baud takes a bit rate of 4800, 9600, 19200, 38400, 57600 or 115200, not '4000'"},
        {{"--gps-baud", "38400.0"}, 2, "--gps-baud takes a bit rate of"},
        {{"--gps-baud", "9600", "--gps", "gpsd://localhost"}, 2,
         "--gps-baud is the bit rate of a serial device, and 'gpsd://localhost' is none"},
        {{"--ais-baud", "38400"}, 2, "--ais-baud is the bit rate of --ais's serial device"},
        {{"--ais", "udp://:10110", "--ais-baud", "38400"}, 2, "--ais-baud is the bit rate of a serial device"},
        {{"--nmea-out", "tcp://:x", "--gps", "sim"}, 2, "the NMEA output 'tcp://:x'"},
        {{"--route", "NOSUCH", "--gps", "sim"}, 2, "--route: the ROUTE folder holds no route 'NOSUCH' ('NOSUCH.gpx')"},
        {{"--route", "notes.txt", "--gps", "sim"}, 2, "--route: notes.txt: line 1: not well-formed XML"},
        {{"--serve", "80a"}, 2, "--serve takes [HOST:]PORT, such as 8080 or 192.168.1.20:8080, not '80a'"},
        {{"--serve", "65536"}, 2, "--serve takes [HOST:]PORT"},
        {{"--serve", ":8080"}, 2, "--serve takes [HOST:]PORT"},
        {{"--serve", "::1:8080"}, 2, "--serve takes [HOST:]PORT"},
        {{"--serve"}, 2, "option --serve needs a value"},
        {{"--classic", "--serve", "8080"}, 2, "--serve is an addition, which --classic turns off"},
        {{"--serve-pin", "4711"}, 2, "--serve-pin is the PIN of --serve's page"},
        {{"--serve", "8080", "--serve-pin", "47"}, 2, "--serve-pin takes a PIN of 4 to 12 digits"},
        {{"--serve", "8080", "--serve-pin", "47a1x"}, 2, "--serve-pin takes a PIN of 4 to 12 digits\n"},
        // An address that is none of this machine's.
        {{"--headless", "--script", "end.txt", "--serve", "203.0.113.9:8080"}, 2,
         "--serve: 203.0.113.9 is no address or interface of this machine"},
        {{"--headless", "--script", "end.txt", "--serve", "nosuch0:8080"}, 2,
         "--serve: nosuch0 is no address or interface of this machine"},
    };
    Workspace ws;
    ws.write("bad.txt", "key 1\njump 3\n");
    // A valid script that ends at once with status 0, so a status of 2 in the rows using it must
    // come from their --serve address.
    ws.write("end.txt", "key ESC\n");
    // Gives --route a file that is found but cannot be parsed, as opposed to NOSUCH, which is not
    // found at all.
    ws.write("ROUTE/notes.txt", "not GPX");
    for (const auto& c : cases) {
        RunResult r = run_orika_args(ws, c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0];
        // Help and version go to standard output and refusals to standard error; joining the two
        // lets one check serve every row.
        EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << c.args[0] << ": " << r.out << r.err;
    }
}

} // namespace
