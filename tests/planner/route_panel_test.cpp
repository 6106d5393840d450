// The route's text in the left panel: the departure block, leg blocks of three
// rows, the arrival block of four, and the page breaks when the panel is full.
#include <gtest/gtest.h>

#include <string>

#include "planner/route_panel.h"
#include "platform/console.h"
#include "platform/text_encoding.h"
#include "screen/text_screen.h"

namespace {

// The first 20 cells of a 1-based row, in code page 932.
std::string panel(int row) { return platform::console_grid_row(row - 1).substr(0, 20); }

std::string padded(const char* utf8) {
    std::string s = sjis(utf8);
    s.resize(20, ' ');
    return s;
}

// Starts each test with the departure at rows 2 and 3, which leaves row 5 for the first leg. The
// legs are printed with a variation of -6, so a true course of 90 reads 96.
class RoutePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The console grid is shared by all the tests, so text from the one before has to be wiped
        // first.
        clear_screen();
        show_departure(route_panel, 35.5f, 139.75f);
    }
    // Legs as the last pointer movement left them: 1.5 miles due east, each
    // waypoint 7.5 minutes east of the one before.
    void waypoints(int count) {
        // legs runs on from call to call, so the eighth waypoint lies at 139.5 + 7 x 0.125 =
        // 140.375 degrees, printed as 140ﾟ22.5'.
        for (int i = 0; i < count; ++i, ++legs) {
            // Set again for every leg, because show_waypoint_leg puts both back to 0.
            state.leg_course = 90;
            state.leg_distance = 1.5f;
            show_waypoint_leg(route_panel, state, 35.25f, 139.5f + 0.125f * float(legs), -6.0f);
        }
    }
    planner::RoutePanel route_panel;
    PlannerState state;
    int legs = 0;
};

TEST_F(RoutePanelTest, DepartureThenWaypointBlocksOfThreeRows) {
    waypoints(2);
    EXPECT_EQ(panel(2), padded("DEPARTURE "));
    EXPECT_EQ(panel(3), padded("35ﾟ30.0'N 139ﾟ45.0'E"));
    EXPECT_EQ(panel(4), padded(""));
    EXPECT_EQ(panel(5), padded("MCO  96ﾟ DST   1.5M"));
    EXPECT_EQ(panel(6), padded("35ﾟ15.0'N 139ﾟ30.0'E"));
    EXPECT_EQ(panel(7), padded(""));
    EXPECT_EQ(panel(8), padded("MCO  96ﾟ DST   1.5M"));
    EXPECT_EQ(panel(9), padded("35ﾟ15.0'N 139ﾟ37.5'E"));
    // The row where the next block starts: 5 + 2 x 3.
    EXPECT_EQ(route_panel.row, 11);
    EXPECT_FLOAT_EQ(state.total_distance, 3.0f);
    EXPECT_EQ(state.leg_course, 0.0f) << "a leg never moved over prints the variation's course";
    EXPECT_EQ(state.leg_distance, 0.0f);
}

TEST_F(RoutePanelTest, EighthWaypointOfAPageStartsANewPageUnderTheSeparator) {
    // Seven blocks from row 5 bring the next row to 26, where another block no longer fits. The
    // eighth goes to row 5 of a new page and leaves row 8 as the next.
    waypoints(7);
    EXPECT_EQ(panel(23), padded("MCO  96ﾟ DST   1.5M")) << "the seventh leg ends the page at rows 23-24";
    EXPECT_EQ(route_panel.row, 26);
    waypoints(1);
    EXPECT_EQ(panel(2), padded("DEPARTURE ")) << "the departure stays";
    EXPECT_EQ(panel(4), padded("-------------------"));
    EXPECT_EQ(panel(5), padded("MCO  96ﾟ DST   1.5M"));
    EXPECT_EQ(panel(6), padded("35ﾟ15.0'N 140ﾟ22.5'E"));
    for (int row = 7; row <= 26; ++row) EXPECT_EQ(panel(row), padded("")) << "row " << row;
    EXPECT_EQ(route_panel.row, 8);
    // The new page does not restart the total: 8 x 1.5.
    EXPECT_FLOAT_EQ(state.total_distance, 12.0f);
}

TEST_F(RoutePanelTest, ArrivalBlockOfFourRowsBreaksThePageOnlyWhenItWouldPassRow25) {
    struct Case {
        int waypoints_before;
        int arrival_row;
        bool page_break;
        const char* total;
    } cases[] = {
        {0, 5, false, "Total Dist     2.5M"},
        {5, 20, false, "Total Dist    10.0M"}, // rows 20-23
        {6, 5, true, "Total Dist    11.5M"},   // at row 23 it would end at row 26
        {7, 5, true, "Total Dist    13.0M"},
    };
    // After n waypoints the arrival would start at row 5 + 3n. With 6 that is row 23, where a
    // waypoint's block still fits but the arrival's four rows do not. The total is 6 x 1.5 + 2.5 =
    // 11.5.
    for (const Case& c : cases) {
        // Called by hand so that each case starts on a fresh panel. It leaves state and legs
        // alone, so those are reset here as well.
        SetUp();
        state = PlannerState{};
        legs = 0;
        waypoints(c.waypoints_before);
        state.leg_course = 180;
        state.leg_distance = 2.5f;
        show_arrival_leg(route_panel, state, 35.0f, 139.5f, -6.0f);
        int r = c.arrival_row;
        EXPECT_EQ(panel(4), padded(c.page_break ? "-------------------" : "")) << c.waypoints_before;
        EXPECT_EQ(panel(r), padded("MCO 186ﾟ DST   2.5M")) << c.waypoints_before;
        EXPECT_EQ(panel(r + 1), padded("35ﾟ00.0'N 139ﾟ30.0'E")) << c.waypoints_before;
        EXPECT_EQ(panel(r + 2), padded("ARRAIVAL")) << c.waypoints_before;
        EXPECT_EQ(panel(r + 3), padded(c.total)) << c.waypoints_before;
    }
}

} // namespace
