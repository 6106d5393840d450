// The log's position lines: exact file text, the panel, the trip kept for the run.
#include "track/track_writer.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/reset_for_test.h"
#include "track_test_support.h"

namespace {

using track_test::MemoryLog;
using track_test::panel_row;

// Each test starts with an empty log, a disk that accepts writes and a fresh writer state, so its
// first write has no earlier position to measure a leg from. The MemoryLog keeps pointers to text_
// and failing_; both are declared before log_ and therefore outlive it.
class TrackWriter : public ::testing::Test {
protected:
    void SetUp() override {
        platform::reset_for_test();
        log_.file = std::make_unique<MemoryLog>(&text_, &failing_);
    }
    // Takes the clock text and the time in seconds separately: the text is only printed, while
    // speeds come from the differences in now.
    bool write(const char* clock, int64_t now, float lat, float lon, float variation = -6.0f) {
        return write_track_record(state_, log_, clock, now, lat, lon, variation);
    }
    std::string text_;
    bool failing_ = false;
    TrackLogFile log_;
    track::TrackWriterState state_;
};

// 35.5 degrees is 35 degrees 30 minutes, hence 3530.00 in the file. With no leg yet, the course,
// speed and trip rows must stay blank rather than show zeros.
TEST_F(TrackWriter, TheFirstLineOfTheRunHasNoCourseOrSpeed) {
    EXPECT_TRUE(write("12:00:00", 1000, 35.5f, 139.75f));
    EXPECT_EQ(text_, "12:00:00 3530.00,N 13945.00,E NONE NONE\r\n");
    EXPECT_EQ(panel_row(3), " 12:00:00  Written");
    for (int row : {13, 14, 16, 18}) EXPECT_EQ(panel_row(row), "") << row;
    EXPECT_EQ(state_.trip_nm, 0.0f);
    EXPECT_EQ(state_.last_written_time, 1000);
}

TEST_F(TrackWriter, LaterLinesCarryCourseAndSpeedAndTheTripGrows) {
    write("12:00:00", 1000, 35.5f, 139.75f);
    // 0.01 degree of latitude is 0.6 minutes, so 0.6 miles; in 60 seconds that makes 36.0 knots.
    EXPECT_TRUE(write("12:01:00", 1060, 35.51f, 139.75f)); // 0.6 miles north in a minute
    // 0.01 degree of longitude shrinks by the cosine of 35.51 degrees to about 0.488 miles; in 120
    // seconds that makes 14.6 knots.
    write("12:03:00", 1180, 35.51f, 139.74f, 0.4f);         // 0.49 miles west in two minutes
    EXPECT_EQ(text_,
              "12:00:00 3530.00,N 13945.00,E NONE NONE\r\n"
              "12:01:00 3530.60,N 13945.00,E 000.0 36.0\r\n"
              "12:03:00 3530.60,N 13944.40,E 270.0 14.6\r\n");
    EXPECT_EQ(panel_row(13), "  True Co. 270ﾟ");
    EXPECT_EQ(panel_row(14), "  Magn.Co. 270ﾟ"); // 269.6 with the east variation
    EXPECT_EQ(panel_row(16), "  Speed  14.6 kt");
    EXPECT_EQ(panel_row(18), "  Trip    1.1 mile");
    EXPECT_NEAR(state_.trip_nm, 0.6f + 0.4882f, 1e-3);
}

TEST_F(TrackWriter, MagneticCourseAddsAWestVariation) {
    write("12:00:00", 1000, 35.5f, 139.75f);
    write("12:01:00", 1060, 35.51f, 139.75f, -6.0f);
    EXPECT_EQ(panel_row(14), "  Magn.Co. 006ﾟ");
}

// A leg counts for at most 60 miles and a speed prints as at most 99.9. An interval of zero or
// less gives speed 0, yet its distance still joins the trip.
TEST_F(TrackWriter, LongLegsAndHighSpeedsAreClamped) {
    struct Case {
        const char* what;
        int64_t seconds;
        float dlat;
        const char* tail;
        float trip;
    } cases[] = {
        {"two degrees in an hour counts as 60 miles", 3600, 2.0f, "000.0 60.0", 60.0f},
        {"0.1 mile in a second is 360 knots", 1, 0.1f / 60, "000.0 99.9", 0.1f},
        {"a clock that has not moved", 0, 0.1f / 60, "000.0 00.0", 0.1f},
        {"a clock set back", -60, 0.1f / 60, "000.0 00.0", 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a new state the first write of a case would measure a leg from the case before,
        // and the trip would carry over.
        state_ = {};
        text_.clear();
        write("10:00:00", 5000, 35.0f, 139.0f);
        write("10:00:01", 5000 + c.seconds, 35.0f + c.dlat, 139.0f);
        // Skips the first line with its line end, then 30 characters of the second: clock 8,
        // latitude 9, longitude 10 and the three blanks after them. What remains is course and
        // speed.
        EXPECT_EQ(text_.substr(text_.find("\r\n") + 2 + 30), std::string(c.tail) + "\r\n");
        EXPECT_NEAR(state_.trip_nm, c.trip, 1e-4);
    }
}

TEST_F(TrackWriter, ALineThatIsNotStoredIsNeverShownAsWritten) {
    write("12:00:00", 1000, 35.5f, 139.75f);
    failing_ = true;
    EXPECT_FALSE(write("12:01:00", 1060, 35.51f, 139.75f));
    EXPECT_EQ(panel_row(3), " 12:01:00 Not saved");
    EXPECT_EQ(panel_row(21), " Log write failed");
    EXPECT_EQ(panel_row(22), " last at 12:01:00");
    // The course and speed are the voyage's, whatever became of the line.
    EXPECT_EQ(panel_row(16), "  Speed  36.0 kt");
    failing_ = false;
    EXPECT_TRUE(write("12:02:00", 1120, 35.52f, 139.75f));
    EXPECT_EQ(panel_row(3), " 12:02:00  Written");
    EXPECT_EQ(panel_row(21), ""); // the notice goes with the next line stored
    EXPECT_EQ(panel_row(22), "");
    EXPECT_EQ(text_,
              "12:00:00 3530.00,N 13945.00,E NONE NONE\r\n"
              "12:02:00 3531.20,N 13945.00,E 000.0 36.0\r\n");
}

// Only the first write finds the text inside a line, so one line end is added, not two. The old
// line gives no leg either: the new run still begins with NONE NONE.
TEST_F(TrackWriter, ALogLeftInsideALineGetsALineEndFirstAndSimulatedPositionsSaySo) {
    text_ = "12:00:00 3530.00,N 139"; // cut off by a power failure in an earlier run
    log_.position_remark = "SIM";
    write("12:05:00", 1000, 35.5f, 139.75f);
    write("12:06:00", 1060, 35.51f, 139.75f);
    EXPECT_EQ(text_,
              "12:00:00 3530.00,N 139\r\n"
              "12:05:00 3530.00,N 13945.00,E NONE NONE SIM\r\n"
              "12:06:00 3530.60,N 13945.00,E 000.0 36.0 SIM\r\n");
}

// A missing file and a refused write both return false and show "Not saved", but only the refused
// write fills rows 21 and 22 by itself; here show_log_not_open does it.
TEST_F(TrackWriter, WithoutALogFileNothingIsStoredAndThePanelSaysSo) {
    TrackLogFile none;
    EXPECT_FALSE(write_track_record(state_, none, "12:00:00", 1000, 35.5f, 139.75f, -6.0f));
    EXPECT_EQ(panel_row(3), " 12:00:00 Not saved");
    EXPECT_EQ(panel_row(21), ""); // the recording's own notice says why
    show_log_not_open();
    EXPECT_EQ(panel_row(21), " Log file not open");
    EXPECT_EQ(panel_row(22), " Track is not saved");
}

} // namespace
