/*
 * Runs the one-shot position screen inside the test process, on fake time, and reads the result
 * back from the console's text grid and the framebuffer. The fixture prepares the platform, the
 * clock, a blank screen and a chart. Its show() then writes a capture, makes it the port's source,
 * runs the screen until it returns and hands back the variation. Chart, port and screen are shared
 * by all calls within one test, so marks and text of an earlier call stay until they are cleared.
 * The status panel test calls the drawing functions directly and needs no receiver.
 */
#include <gtest/gtest.h>
#include <string>

#include "chartview/chart_view.h"
#include "gps/current_position.h"
#include "gps/gps_source_option.h"
#include "gps/serial_driver.h"
#include "gps/serial_port.h"
#include "gps_test_support.h"
#include "navmath/coordinate_text.h"
#include "nmea_test_text.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/framebuffer.h"
#include "platform/keyboard.h"
#include "platform/reset_for_test.h"
#include "platform/text_encoding.h"
#include "screen/text_screen.h"
#include "tests/support/chart_views.h"

namespace {

using gps_test::nmea;

// The text of a screen row from a 1-based column, as UTF-8, trailing blanks kept.
std::string text_at(int row, int column, size_t cells) {
    // The grid row is already CP932, one byte to a cell, so it is cut by column first and
    // converted afterwards. Rows and columns count from 1 here and from 0 in the grid.
    return platform::cp932_to_utf8(platform::console_grid_row(row - 1).substr(size_t(column - 1), cells));
}

// The framebuffer holds colour numbers, not RGB values. The mark is drawn in 12, so counting that
// number over the whole screen tells whether there is a mark and how large it is.
int pixels_of_colour(int colour) {
    int n = 0;
    for (uint8_t p : platform::framebuffer().pixels) n += p == colour;
    return n;
}

const std::string BLANK_19(19, ' ');

class CurrentPosition : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, so that it cannot undo the fake time, the blank screen or the
        // chart that are set up after it.
        platform::reset_for_test();
        backend = &gps_test::use_fake_time();
        clear_screen();
        // Region chart about 35 deg 20'N 139 deg 45'E, 30 minutes each side.
        chart = test_support::view_around(139.45f, 35.20f, 30.0f);
    }

    // Runs the screen with a capture; returns the variation it leaves.
    float show(const std::string& capture_text, float variation = -6.0f) {
        // Held by the fixture and not by this function: the port's source is still this file's
        // path after the return, and some tests open the port again then.
        capture = std::make_unique<gps_test::TempFile>(capture_text);
        std::string error;
        EXPECT_TRUE(set_gps_source(port, "file:" + capture->path(), error)) << error;
        // The screen changes the variation it is given when the sentence brings one. East is
        // positive, so 7.0 W leaves -7.0.
        show_current_position(chart, port, variation);
        return variation;
    }

    chartview::ChartView chart;
    gps_test::FakeTimeBackend* backend = nullptr;
    std::unique_ptr<gps_test::TempFile> capture;
    gps::SerialPort port;
};

TEST_F(CurrentPosition, AValidFixInThePanelAndOnTheChart) {
    std::string header_while_waiting;
    // The header stands only while the screen waits and is gone on return, so it has to be read
    // from inside a wait.
    backend->on_wait = [&] { header_while_waiting = text_at(1, 22, 52); };
    float variation = show(nmea("GPGGA,123518,3520.000,N,13945.000,E,1,08,0.9,5.0,M,36.7,M,,") +
                           nmea("GPRMC,123519,A,3520.000,N,13945.000,E,5.5,350.0,230394,7.0,W"));
    // The hook writes to a local string of this test, so it must not stay in the backend beyond
    // the test.
    backend->on_wait = nullptr;

    EXPECT_EQ(header_while_waiting, "***           ［ＧＰＳ確定位置］　ONE SHOT       ***");
    EXPECT_EQ(text_at(1, 1, 80), std::string(80, ' ')) << "the header is cleared on return";
    EXPECT_EQ(text_at(2, 1, 19), " GPS FIX ONE SHOT  ");
    EXPECT_EQ(text_at(3, 1, 18), " " + platform::clock_text(platform::clock_now_seconds()) + "  Renewed");
    EXPECT_EQ(text_at(4, 1, 19), " 12:35:19  Satelite");
    EXPECT_EQ(text_at(6, 2, 12), "Position    ");
    EXPECT_EQ(text_at(8, 4, 11), "35ﾟ20.00'N ");
    EXPECT_EQ(text_at(9, 3, 11), "139ﾟ45.00'E");
    EXPECT_EQ(text_at(11, 3, 13), "Tr.Co   350 ﾟ");
    EXPECT_EQ(text_at(12, 3, 13), "Mg.Co   357 ﾟ");
    EXPECT_EQ(text_at(13, 3, 14), "Speed  05.5 kt");
    EXPECT_FLOAT_EQ(variation, -7.0f);

    // The expected centre goes through the same parsing and projection as any chart position, so
    // the check does not depend on the scale of the view.
    int x = lon_to_x(chart, parse_nmea_longitude("13945.000", "E")), y = lat_to_y(chart, parse_nmea_latitude("3520.000", "N"));
    const auto& px = platform::framebuffer().pixels;
    // One pixel away lies the inner ring, two pixels away the outer one.
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 0}, {0, -2}})
        EXPECT_EQ(px[size_t(y + dy) * platform::SCREEN_WIDTH + size_t(x + dx)], 12) << dx << "," << dy;
    EXPECT_EQ(px[size_t(y) * platform::SCREEN_WIDTH + size_t(x)], 0) << "two rings, the centre left open";

    EXPECT_NE(serial_open(port, &serial_config, chart), nullptr) << "the port was closed on return";
    serial_close(port, &serial_config);
}

TEST_F(CurrentPosition, MagneticCourseFromTheSentencesOrTheKnownVariation) {
    // The course shown is the true course minus the variation, east positive, brought into range
    // and rounded. 350 + 6 is 356; 0 - 0.4 becomes 359.6, shown as 360 and not 000; 10 - 12.5
    // becomes 357.5, shown as 358. Where the sentence has no usable variation, variation_before is
    // applied.
    struct Case {
        const char* tail; // course, date, variation fields
        float variation_before;
        const char* magnetic;
    } cases[] = {
        {"350.0,230394,7.0,W", -6.0f, "Mg.Co   357 ﾟ"},
        {"350.0,230394,,", -6.0f, "Mg.Co   356 ﾟ"},
        {"000.0,230394,0.4,E", -6.0f, "Mg.Co   360 ﾟ"},
        {"010.0,230394,,", 12.5f, "Mg.Co   358 ﾟ"},
        // A modern receiver's mode letter after empty variation fields, and a sentinel.
        {"350.0,230394,,,A", -6.0f, "Mg.Co   356 ﾟ"},
        {"350.0,230394,999.9,E,D", -6.0f, "Mg.Co   356 ﾟ"},
    };
    for (const Case& c : cases) {
        show(nmea(std::string("GPRMC,000000,A,3520.000,N,13945.000,E,1.0,") + c.tail), c.variation_before);
        EXPECT_EQ(text_at(12, 3, 13), c.magnetic) << c.tail;
    }
}

TEST_F(CurrentPosition, WhatTheReceiverLeftEmptyShowsAsDashesInTheSameCells) {
    struct Case {
        const char* fields; // speed, course, date, variation, mode
        const char* course;
        const char* magnetic;
        const char* speed;
        // A variation in the sentence is kept even if its course cannot be read: the third case
        // shows dashes for both courses and still leaves -7.0.
        float variation_after;
    } cases[] = {
        {"0.0,,010524,,,A", "Tr.Co   --- ﾟ", "Mg.Co   --- ﾟ", "Speed  00.0 kt", -6.0f},
        {",,010524,,,A", "Tr.Co   --- ﾟ", "Mg.Co   --- ﾟ", "Speed  --.- kt", -6.0f},
        {"5.5,?,010524,7.0,W,A", "Tr.Co   --- ﾟ", "Mg.Co   --- ﾟ", "Speed  05.5 kt", -7.0f},
        {"x,90.0,010524,,", "Tr.Co   090 ﾟ", "Mg.Co   096 ﾟ", "Speed  --.- kt", -6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Without this, text left by the case before could pass for what this one should have
        // written.
        clear_screen();
        float variation = show(nmea(std::string("GPRMC,000000,A,3520.000,N,13945.000,E,") + c.fields));
        EXPECT_EQ(text_at(4, 1, 19), " 00:00:00  Satelite");
        // From the first column on, with two blanks before the text and one after it, so dashes
        // must fill exactly the cells that digits would.
        EXPECT_EQ(text_at(11, 1, 16), "  " + std::string(c.course) + " ");
        EXPECT_EQ(text_at(12, 1, 16), "  " + std::string(c.magnetic) + " ");
        EXPECT_EQ(text_at(13, 1, 17), "  " + std::string(c.speed) + " ");
        EXPECT_FLOAT_EQ(variation, c.variation_after);
    }
}

TEST_F(CurrentPosition, AFixOffTheChartIsShownButNotMarked) {
    // The view reaches 30 minutes each side of 35ﾟ20', so 10ﾟ N is far below its lower edge.
    show(nmea("GPRMC,000000,A,1000.000,N,13945.000,E,1.0,90.0,230394,,"));
    EXPECT_EQ(text_at(4, 1, 19), " 00:00:00  Satelite");
    EXPECT_EQ(text_at(8, 4, 11), "10ﾟ00.00'N ");
    EXPECT_EQ(pixels_of_colour(12), 0);
}

TEST_F(CurrentPosition, NoFixNoSignalAndEscape) {
    struct Case {
        const char* name;
        std::string capture;
        bool escape;
        const char* row4;
        // Whether the clock row is filled. It is only when an RMC sentence was read, even a void
        // one; other sentences do not count.
        bool clock_line;
    } cases[] = {
        {"status void", nmea("GPRMC,083559,V,3520.000,N,13945.000,E,0.0,0.0,230394,,"), false, " Signal N.A.       ",
         true},
        {"silence", "", false, " No GPS Signal     ", false},
        {"other sentences only", nmea("GPGSV,1,1,00") + nmea("GPGSA,A,1,,,,,,,,,,,,,,,"), false,
         " No GPS Signal     ", false},
        {"escape while waiting", nmea("GPRMC,083559,A,3520.000,N,13945.000,E,0.0,0.0,230394,,"), true,
         " Waiting GPS signal", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_screen();
        // The key is waiting before the screen starts, so it has to win over the valid sentence in
        // the capture. The fake clock must not have moved at all, which is why the times can be
        // compared for equality.
        if (c.escape) platform::key_push(KEY_ESC);
        int64_t start = platform::clock_now_ms();
        show(c.capture);
        EXPECT_EQ(text_at(4, 1, 19), c.row4);
        EXPECT_EQ(text_at(3, 1, 19), c.clock_line ? " " + platform::clock_text(platform::clock_now_seconds()) + "  Renewed "
                                                  : BLANK_19);
        EXPECT_EQ(text_at(6, 1, 19), BLANK_19) << "no position";
        EXPECT_EQ(pixels_of_colour(12), 0) << "no mark";
        if (c.escape) {
            EXPECT_EQ(platform::clock_now_ms(), start) << "at once";
        }
        EXPECT_NE(serial_open(port, &serial_config, chart), nullptr) << "the port was closed on return";
        // Closed again at once, because the next case runs the screen on the same port.
        serial_close(port, &serial_config);
    }
}

TEST_F(CurrentPosition, RepeatedFixesLeaveTheirMarks) {
    show(nmea("GPRMC,000000,A,3520.000,N,13945.000,E,1.0,90.0,230394,,"));
    int one = pixels_of_colour(12);
    show(nmea("GPRMC,000001,A,3525.000,N,13950.000,E,1.0,90.0,230394,,"));
    // The second fix is 5 minutes further north and east, far enough for the marks not to overlap.
    // The count doubles only if the first mark is still whole.
    EXPECT_EQ(pixels_of_colour(12), 2 * one);
}

TEST(StatusPanel, BoxAndNoRmcNotice) {
    clear_screen();
    // Filled with a visible character, so that blanks which were drawn can be told from cells that
    // were never touched.
    for (int row = 1; row <= 28; ++row) {
        set_text_cursor(row, 1);
        put_text("####################");
    }
    draw_status_box();
    EXPECT_EQ(text_at(7, 1, 20), "┌────────┐");
    for (int row = 8; row <= 18; ++row) EXPECT_EQ(text_at(row, 1, 20), "│                │") << row;
    EXPECT_EQ(text_at(19, 1, 20), "└────────┘");
    // The box ends at row 19, and the row below must keep its filling.
    EXPECT_EQ(text_at(20, 1, 20), "####################");

    show_no_rmc();
    // The notice is 19 cells wide: column 20 keeps its filling in rows 4 to 6, while the box
    // border in row 8 stays around the new text.
    EXPECT_EQ(text_at(4, 1, 20), " No RMC Sentence   #");
    EXPECT_EQ(text_at(5, 1, 20), BLANK_19 + "#");
    EXPECT_EQ(text_at(6, 1, 20), BLANK_19 + "#");
    EXPECT_EQ(text_at(8, 1, 20), "│Old Position    │");
}

} // namespace
