/*
 * Checks the coordinate printers against the console's text grid: set the cursor, print, compare
 * the row's bytes. The cursor counts rows and columns from 1 and console_grid_row counts rows from
 * 0, so cursor row 3 is read back as grid row 2.
 */
#include "screen/coordinate_print.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"
#include "screen/text_screen.h"

namespace {

// The degree sign as the console holds it: one byte, 0xDF.
std::string deg(const char* before, const char* after) {
    return std::string(before) + "\xDF" + after;
}

TEST(PrintCoordinates, WriteAtTheCursor) {
    struct Case {
        void (*print)(float);
        float value;
        std::string text;
    };
    // 286.25 is past 180, so it prints as 360 - 286.25 = 73.75, or 073 degrees 45.0' west.
    const Case cases[] = {
        {print_latitude, 35.4575f, deg("35", "27.45'N ")},
        {print_longitude, 139.752f, deg("139", "45.12'E")},
        {print_latitude_coarse, -33.5f, deg("33", "30.0'S ")},
        {print_longitude_coarse, 286.25f, deg("073", "45.0'W")},
        {print_latitude_spaced, 35.4575f, deg("35", " 27.45'N ")},
        {print_longitude_spaced, 5.25f, deg("005", " 15.00'E")},
    };
    int row = 3;
    for (const Case& c : cases) {
        set_text_cursor(row, 5);
        c.print(c.value);
        std::string grid = platform::console_grid_row(row - 1);
        EXPECT_EQ(grid.substr(0, 4), "    ") << c.text;
        // One cell beyond the text is compared too, so a printer that writes too much fails.
        EXPECT_EQ(grid.substr(4, c.text.size() + 1), c.text + " ");
        ++row;
    }
}

TEST(PrintCoordinates, LatitudeAndLongitudeShareALine) {
    set_text_cursor(20, 1);
    print_latitude(35.4575f);
    print_longitude(139.752f);
    EXPECT_EQ(platform::console_grid_row(19).substr(0, 22), deg("35", "27.45'N ") + deg("139", "45.12'E"));
}

} // namespace
