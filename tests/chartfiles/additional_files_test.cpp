/*
 * Checks how chart files in the ADDIT folder are listed by name, how danger circles are read into
 * a table and drawn, and how one call does both and then draws the line files. Each test writes
 * its own files, runs the reader on the fixture's view of region 4 and looks at the returned
 * tables, the messages on stderr or the framebuffer. Expected pictures come from the reference
 * primitives, placed through the fixture's x_of and y_of, so a drawing passes only if every pixel
 * agrees. File positions are packed degrees and minutes, while the tables hold decimal degrees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "chart_files_fixture.h"
#include "chartfiles/additional_files.h"
#include "screen/text_screen.h"

namespace {

using AdditionalFiles = ChartFilesTest;

// Each fixed-size row is read as a C string up to its NUL, and rows from count on are not looked
// at, so leftovers there cannot affect a comparison.
std::vector<std::string> names(char list[][ADDIT_NAME_SIZE], int count) {
    return std::vector<std::string>(list, list + count);
}

TEST_F(AdditionalFiles, ListingSortsNamesByTheirLastThreeCharacters) {
    // The match is on the last three characters in exact case: ABCDGP and XCT3 count without a
    // dot, while rocks.dgp, REEF.dGP and BUOYS.ct3 do not.
    for (const char* name : {"ROCKS.DGP", "ABCDGP", "A.DG", "rocks.dgp", "REEF.dGP", "ROUTE.CT3", "BUOYS.ct3", "XCT3",
                             "NOTES.TXT", "LONGERNAME12.CT3", "SUB\\X.CT3"})
        write(std::string("ADDIT/") + name, "35.20,139.45,1.0\n");
    // A directory is listed like a file, since only the name decides.
    std::filesystem::create_directory(workspace_.data() / "ADDIT" / "OLD.DGP");

    ::testing::internal::CaptureStderr();
    chartfiles::AdditionalFileNames listed;
    list_additional_files(listed);
    std::string said = ::testing::internal::GetCapturedStderr();
    // ROCKS.DGP was written before ABCDGP, yet the list is expected in name order.
    EXPECT_EQ(names(listed.danger, listed.danger_count), (std::vector<std::string>{"ABCDGP", "OLD.DGP", "ROCKS.DGP"}));
    EXPECT_EQ(names(listed.line, listed.line_count), (std::vector<std::string>{"ROUTE.CT3", "XCT3"}));
    // Chart files that cannot be used are named; other files are none of its business.
    EXPECT_EQ(said,
              "orika: ADDIT\\LONGERNAME12.CT3 is not used: a name of more than 12 characters\n"
              "orika: ADDIT\\SUB\\X.CT3 is not used: a backslash in the name\n");
}

TEST_F(AdditionalFiles, ThirtyOneFilesOfAKindListThirty) {
    // Numbers 00 to 30 make 31 names of each kind; 00 to 29 fill the list and number 30 is the one
    // reported.
    for (int i = 0; i < 31; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "D%02d.DGP", i);
        write(std::string("ADDIT/") + name, "");
        std::snprintf(name, sizeof name, "L%02d.CT3", i);
        write(std::string("ADDIT/") + name, "");
    }
    ::testing::internal::CaptureStderr();
    chartfiles::AdditionalFileNames listed;
    list_additional_files(listed);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "orika: ADDIT\\D30.DGP is not used: more than 30 names end in DGP\n"
              "orika: ADDIT\\L30.CT3 is not used: more than 30 names end in CT3\n");
    ASSERT_EQ(listed.danger_count, 30);
    ASSERT_EQ(listed.line_count, 30);
    EXPECT_STREQ(listed.danger[29], "D29.DGP");
    EXPECT_STREQ(listed.line[29], "L29.CT3");
}

TEST_F(AdditionalFiles, MissingOrEmptyFolderListsNothing) {
    for (bool remove_folder : {false, true}) {
        if (remove_folder) std::filesystem::remove_all(workspace_.data() / "ADDIT");
        chartfiles::AdditionalFileNames listed;
        // Counts left from an earlier listing must be reset even when nothing is found, or stale
        // names would be taken as present.
        listed.danger_count = 5;
        listed.line_count = 5;
        list_additional_files(listed);
        EXPECT_EQ(listed.danger_count, 0);
        EXPECT_EQ(listed.line_count, 0);
    }
}

TEST_F(AdditionalFiles, DangerCircleIsStoredAndDrawnAtChartScale) {
    write("ADDIT/ROCKS.DGP", "35.15,139.45,1.5\r\n");
    chartfiles::DangerTable table;
    // A marker in the entry after the one loaded shows a write that strays beyond index 3.
    table.lat[4] = 7.0f;
    load_danger_circle(chart_view, 3, "ROCKS.DGP", table);
    // 35.15 means 35 degrees 15 minutes, hence 35.25; 139.45 likewise gives 139.75. The radius is
    // in nautical miles, one minute of latitude each, so 1.5 / 60 = 0.025 degrees.
    EXPECT_FLOAT_EQ(table.lat[3], 35.25f);
    EXPECT_FLOAT_EQ(table.lon[3], 139.75f);
    EXPECT_EQ(table.radius[3], float(1.5L / 60));
    EXPECT_STREQ(table.file_name[3], "ROCKS.DGP") << "the route safety names the circle by it";
    EXPECT_EQ(table.lat[4], 7.0f) << "other entries are left alone";

    const int x = x_of({35.15f, 139.45f}), y = y_of({35.15f, 139.45f});
    // The pixel radius is cut to a whole number, not rounded, after the quotient has passed
    // through float.
    const int pixels = int(float((long double)table.radius[3] / chart_view.lat_per_pixel));
    EXPECT_EQ(pixels, 39); // 1.5 nautical miles at about 0.038 miles per pixel
    // Rings of radius 1 and 2 mark the centre, and the third circle is the danger area itself.
    Pixels expected = drawn([&] {
        reference::draw_circle(x, y, 1, 10);
        reference::draw_circle(x, y, 2, 10);
        reference::draw_circle(x, y, pixels, 10);
    });
    EXPECT_TRUE(screen() == expected);
}

TEST_F(AdditionalFiles, DangerCirclesThatAreNotDrawn) {
    // lat, lon and radius are the table values expected after conversion to degrees, not the
    // numbers in the file.
    struct Case {
        const char* what;
        const char* content;
        float lat, lon, radius;
    };
    // Values are stored even when nothing is drawn: 30 miles become 0.5 degrees although the
    // centre lies outside. An overflowing 1e999 leaves the radius infinite and the latitude NaN,
    // while the longitude on the same line is still read.
    const Case cases[] = {
        {"empty file", "", 0.0f, 0.0f, 0.0f},
        {"negative longitude stays negative", "35.15,-139.45,1.5\n", 35.25f, -139.75f, 0.025f},
        // The circle would reach into the window; its centre lies 5 minutes west of it.
        {"centre outside the window", "35.15,139.30,30\n", 35.25f, 139.5f, 0.5f},
        {"number out of range", "1e999,139.45,1e999\n", NAN, 139.75f, INFINITY},
    };
    for (const Case& c : cases) {
        write("ADDIT/X.DGP", c.content);
        chartfiles::DangerTable table;
        // The screen is cleared for each case so that lit pixels can only come from the file just
        // loaded.
        platform::framebuffer_clear();
        load_danger_circle(chart_view, 0, "X.DGP", table);
        EXPECT_TRUE(lit_pixels(screen()).empty()) << c.what;
        // NaN never equals itself, so an expected NaN needs its own test; equal infinities pass
        // the ordinary comparison.
        auto expect_value = [&](float got, float expected) {
            if (std::isnan(expected)) EXPECT_TRUE(std::isnan(got)) << c.what;
            else EXPECT_FLOAT_EQ(got, expected) << c.what;
        };
        expect_value(table.lat[0], c.lat);
        expect_value(table.lon[0], c.lon);
        expect_value(table.radius[0], c.radius);
    }
}

TEST_F(AdditionalFiles, HugeDangerCircleLeavesItsMarkerRings) {
    // At about 0.038 miles per pixel, 1e12 miles is some 2.6e13 pixels, against an int limit near
    // 2.1e9.
    write("ADDIT/BIG.DGP", "35.20,139.45,1e12\n");
    chartfiles::DangerTable table;
    load_danger_circle(chart_view, 0, "BIG.DGP", table);
    const int x = x_of({35.20f, 139.45f}), y = y_of({35.20f, 139.45f});
    // Far beyond the int range in pixels: the circle is held at the largest
    // radius, which lies wholly outside the window.
    Pixels expected = drawn([&] {
        reference::draw_circle(x, y, 1, 10);
        reference::draw_circle(x, y, 2, 10);
    });
    EXPECT_TRUE(screen() == expected);
}

TEST_F(AdditionalFiles, ChartDrawingListsLoadsAndDrawsEveryFile) {
    write("ADDIT/ROCKS.DGP", "35.15,139.45,1.5\n");
    write("ADDIT/A.CT3", "35.20,139.45\n35.25,139.50\n");
    write("ADDIT/B.CT3", "35.10,139.40\n35.15,139.50\n");
    chartfiles::DangerTable dangers;
    // The entry beyond the single file found must keep this value; readers of the table go by
    // count.
    dangers.lat[1] = 99.0f;

    // ESC is taken by the first line file only; the second one is drawn.
    platform::key_push(KEY_ESC);
    draw_additional_chart_files(chart_view, coast_cache, dangers);
    EXPECT_EQ(dangers.count, 1);
    EXPECT_FLOAT_EQ(dangers.lat[0], 35.25f);
    EXPECT_EQ(dangers.lat[1], 99.0f);
    const int x = x_of({35.15f, 139.45f}), y = y_of({35.15f, 139.45f});
    // A.CT3 adds no segment because ESC is polled before its first line is drawn. The circle is
    // complete, so loading it neither stops at the key nor uses it up.
    Pixels expected = drawn([&] {
        reference::draw_circle(x, y, 1, 10);
        reference::draw_circle(x, y, 2, 10);
        reference::draw_circle(x, y, 39, 10);
        reference::draw_chart_line(x_of({35.10f, 139.40f}), y_of({35.10f, 139.40f}), x_of({35.15f, 139.50f}),
                                   y_of({35.15f, 139.50f}), 11);
    });
    EXPECT_TRUE(screen() == expected);
}

} // namespace
