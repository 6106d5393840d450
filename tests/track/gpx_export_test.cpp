// The GPX export: segments, dates and UTC times from a log of local times of day,
// and the file read back by gpsbabel.
#include "track/gpx_export.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "platform/clock.h"
#include "scripted_run.h"
#include "tests/track/track_test_support.h"
#include "track/gpx_track.h"

namespace {

using test_support::Workspace;

// Two recordings in one file, the first across midnight with a gap in its fixes.
const char* const TWO_RECORDINGS =
    "23:59:00 3524.00,N 13950.00,E NONE NONE\r\n"
    "23:59:50 3524.10,N 13950.00,E 000.0 06.0\r\n"
    "23:59:55 NONE NONE NONE NONE\r\n"
    "00:00:10 3524.20,N 13950.00,E 000.0 18.0\r\n"
    "10:00:00 3524.20,N 13950.00,E NONE NONE\r\n"
    "not a record\r\n"
    "25:00:00 3524.20,N 13950.00,E 000.0 00.0\r\n"
    "10:01:00 3524.30,N 13950.00,E 000.0 06.0\r\n"
    "10:01:30 3524.35,N 1395\r\n"
    "10:02:00 3524.40,N 00030.00,W 000.0 06.0\r\n"
    "10:03:00 3524.5";

// Japan's time, nine hours ahead of UTC and without summer time.
class GpxExport : public ::testing::Test {
protected:
    // Seconds for a local time in the zone set by zone_, so the results are right only while that
    // member's zone is in force. 08:00 here is 23:00 UTC of the day before.
    static int64_t jst(int y, int mo, int d, int h, int mi) { return platform::local_time_to_seconds({y, mo, d, h, mi, 0}); }

    // In a POSIX zone string the number is what is added to local time to get UTC, so -9 means
    // nine hours ahead.
    track_test::TimeZoneForTest zone_{"JST-9"};
};

// (segment, time, lat, lon) of every point, from the GPX text.
std::vector<std::string> points_of(const std::string& gpx) {
    std::vector<std::string> out;
    // Goes up at each opening segment tag, so the first segment is 1 and a change of number in the
    // results shows where the track was split.
    int segment = 0;
    // The time must be followed directly by the closing tag, so a point that carries a description
    // does not match. The test of remarks therefore searches the text itself.
    std::regex point(R"re(<trkpt lat="([-0-9.]+)" lon="([-0-9.]+)"><time>([^<]+)</time></trkpt>)re");
    for (size_t at = 0; at < gpx.size();) {
        size_t lf = gpx.find('\n', at);
        std::string line = gpx.substr(at, lf - at);
        at = lf + 1;
        std::smatch m;
        if (line.find("<trkseg>") != std::string::npos) ++segment;
        else if (std::regex_search(line, m, point))
            out.push_back(std::to_string(segment) + " " + m[3].str() + " " + m[1].str() + " " + m[2].str());
    }
    return out;
}

// The points as gpsbabel reads them from a GPX file, as a table with UTC times.
std::string gpsbabel_table(const Workspace& ws, const std::string& gpx) {
    std::string csv = (ws.dir() / "points.csv").string();
    // The -t option makes gpsbabel handle tracks, and utc=0 has the table's times written in UTC
    // whatever the machine's zone is.
    std::string command = "gpsbabel -t -i gpx -f '" + gpx + "' -o unicsv,utc=0 -F '" + csv + "'";
    // A failed command comes back as text, so the caller's comparison with the expected table
    // fails and shows the command that was run.
    if (std::system(command.c_str()) != 0) return "failed: " + command;
    std::string table = ws.read("points.csv");
    // Carriage returns are dropped so that the expected tables can be written with plain line
    // feeds.
    table.erase(std::remove(table.begin(), table.end(), '\r'), table.end());
    return table;
}

TEST_F(GpxExport, ADateNameDatesTheFirstRecordAndMidnightAdvancesIt) {
    LogDating dating;
    // The date is handed over directly here; the name passed to gpx_from_log is checked as the
    // track's name. 23:59:00 on 3 March in Japan is 14:59:00 UTC. The fall from 23:59:55 to
    // 00:00:10 moves the local date to 4 March, which is still 3 March in UTC.
    dating.from_name = true;
    dating.year = 2024, dating.month = 3, dating.day = 3;
    GpxConversion c = gpx_from_log(TWO_RECORDINGS, "1240303", dating);
    EXPECT_EQ(points_of(c.gpx), (std::vector<std::string>{
                                    "1 2024-03-03T14:59:00Z 35.40000 139.83333",
                                    "1 2024-03-03T14:59:50Z 35.40167 139.83333",
                                    "2 2024-03-03T15:00:10Z 35.40334 139.83333", // after the no-fix record
                                    "3 2024-03-04T01:00:00Z 35.40334 139.83333", // the second recording
                                    "3 2024-03-04T01:01:00Z 35.40500 139.83333",
                                    "3 2024-03-04T01:02:00Z 35.40667 -0.50000",
                                }));
    EXPECT_EQ(c.points, 6);
    // The record without a fix is not among the four: it is a usable record that gives no point
    // and ends the segment.
    EXPECT_EQ(c.skipped_lines, 4); // the text, the impossible hour, the cut record and the cut-off line
    EXPECT_NE(c.gpx.find("<gpx version=\"1.1\""), std::string::npos);
    EXPECT_NE(c.gpx.find("<name>1240303</name>"), std::string::npos);
}

TEST_F(GpxExport, OtherwiseTheLastRecordIsDatedByTheFilesLastChange) {
    struct Case {
        const char* what;
        int64_t modified;
        const char* first_time;
    } cases[] = {
        {"changed later the same day", jst(2024, 3, 5, 8, 0), "2024-03-04T14:00:00Z"},
        {"changed just after the last record", jst(2024, 3, 5, 0, 30), "2024-03-04T14:00:00Z"},
        {"changed before the last record's time of day", jst(2024, 3, 5, 0, 5), "2024-03-03T14:00:00Z"},
    };
    // 23:00 and then 00:10 the next day: 23:00 JST is 14:00 UTC.
    const char* log = "23:00:00 3524.00,N 13950.00,E NONE NONE\r\n00:10:00 3524.10,N 13950.00,E 000.0 00.1\r\n";
    // The last record, 00:10, takes the latest day that agrees with the file time, and the earlier
    // ones are counted back from it. Changed at 00:30 on 5 March, 00:10 is that day and 23:00 is 4
    // March. Changed at 00:05, 00:10 is too far ahead, so both records move back a day.
    for (const Case& c : cases) {
        LogDating dating;
        dating.modified_seconds = c.modified;
        auto points = points_of(gpx_from_log(log, "HARBOUR", dating).gpx);
        ASSERT_EQ(points.size(), 2u) << c.what;
        // Skips the segment digit and its blank and takes the 20 characters of the UTC time; this
        // holds for segment numbers of one digit.
        EXPECT_EQ(points[0].substr(2, 20), c.first_time) << c.what;
    }
}

// The file's time is taken at whole seconds, and a record up to a minute after it is still that day's.
TEST_F(GpxExport, TheLastRecordMayStandAMinuteAfterTheFilesLastChange) {
    // The limit is 60 seconds inclusive, and it reaches across midnight. With the file at 23:59:30
    // on 5 March, 00:00:30 is 60 seconds later and belongs to 6 March, or 15:00:30 UTC on the 5th.
    // One second more and the record is taken as the early hours of 5 March.
    struct Case {
        const char* record_time;
        int64_t modified;
        const char* utc;
    } cases[] = {
        {"18:02:25", jst(2024, 3, 5, 18, 2) + 24, "2024-03-05T09:02:25Z"}, // 18:02:24.9999 at whole seconds
        {"18:02:25", jst(2024, 3, 5, 18, 1) + 25, "2024-03-05T09:02:25Z"}, // a minute after
        {"18:02:25", jst(2024, 3, 5, 18, 1) + 24, "2024-03-04T09:02:25Z"}, // 61 s after: the day before
        {"00:00:30", jst(2024, 3, 5, 23, 59) + 30, "2024-03-05T15:00:30Z"}, // a minute after, past midnight
        {"00:00:31", jst(2024, 3, 5, 23, 59) + 30, "2024-03-04T15:00:31Z"}, // 61 s after: that day's early hours
    };
    for (const Case& c : cases) {
        std::string log = std::string(c.record_time) + " 3524.00,N 13950.00,E NONE NONE\r\n";
        LogDating dating;
        dating.modified_seconds = c.modified;
        auto points = points_of(gpx_from_log(log, "HARBOUR", dating).gpx);
        ASSERT_EQ(points.size(), 1u) << c.record_time;
        EXPECT_EQ(points[0].substr(2, 20), c.utc) << c.record_time << " " << c.modified;
    }
    // Through the program: a file time with its fraction.
    Workspace ws;
    ws.write("HARBOUR", "18:02:25 3524.00,N 13950.00,E NONE NONE\r\n");
    // The first entry is the access time, left as it is; the second sets the change time to
    // 18:02:24.9999, just before the record's 18:02:25.
    timespec times[2] = {{0, UTIME_OMIT}, {time_t(jst(2024, 3, 5, 18, 2) + 24), 999900000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (ws.dir() / "HARBOUR").c_str(), times, 0), 0);
    // The export runs inside the test process, so the zone set by the fixture applies to it as
    // well.
    ASSERT_EQ(export_gpx((ws.dir() / "HARBOUR").string(), (ws.dir() / "out.gpx").string()), 0);
    EXPECT_EQ(points_of(ws.read("out.gpx")), (std::vector<std::string>{"1 2024-03-05T09:02:25Z 35.40000 139.83333"}));
}

// The log's times taken in a zone given, not the machine's (here nine hours ahead).
TEST_F(GpxExport, AUtcOffsetGivesTheZoneOfTheLogsTimes) {
    struct Case {
        int offset_minutes;
        const char* first_time;
    } cases[] = {
        {9 * 60, "2024-03-03T14:59:00Z"},
        {0, "2024-03-03T23:59:00Z"},
        {-(5 * 60 + 30), "2024-03-04T05:29:00Z"},
        {14 * 60, "2024-03-03T09:59:00Z"},
    };
    // The offset is minutes ahead of UTC and is subtracted from the log's time. The local date
    // stays 3 March, so 23:59 at -5:30 becomes 05:29 UTC on 4 March, and at +14:00 it becomes
    // 09:59 on the 3rd.
    for (const Case& c : cases) {
        LogDating dating;
        dating.from_name = true;
        dating.year = 2024, dating.month = 3, dating.day = 3;
        dating.utc_offset_minutes = c.offset_minutes;
        auto points = points_of(gpx_from_log(TWO_RECORDINGS, "1240303", dating).gpx);
        ASSERT_EQ(points.size(), 6u) << c.offset_minutes;
        EXPECT_EQ(points[0].substr(2, 20), c.first_time) << c.offset_minutes;
    }
    // The option, through the program.
    Workspace ws;
    ws.write("1240303", TWO_RECORDINGS);
    // Nothing but the file's name and the option is given here, so the expected time shows that
    // both were read: 23:59 on 3 March at -03:00 is 02:59 UTC on the 4th.
    auto run = test_support::run_orika_args(ws, {"--export-gpx", "1240303", "out.gpx", "--utc-offset", "-03:00"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(points_of(ws.read("out.gpx"))[0].substr(2, 20), "2024-03-04T02:59:00Z");
    // Dated by the file's last change: 00:30 on 5 March at UTC-05:00 is 05:30 UTC.
    LogDating by_change;
    // 14:30 in Japan is 05:30 UTC, the same moment as 00:30 at UTC-05:00. The record of 00:10 is
    // thus on 5 March, 05:10 UTC, and that of 23:00 on 4 March, 04:00 UTC on the 5th.
    by_change.modified_seconds = jst(2024, 3, 5, 14, 30);
    by_change.utc_offset_minutes = -5 * 60;
    auto points = points_of(
        gpx_from_log("23:00:00 3524.00,N 13950.00,E NONE NONE\r\n00:10:00 3524.10,N 13950.00,E 000.0 00.1\r\n",
                     "HARBOUR", by_change)
            .gpx);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].substr(2, 20), "2024-03-05T04:00:00Z");
    EXPECT_EQ(points[1].substr(2, 20), "2024-03-05T05:10:00Z");
}

// A GPX file carries no other mark of where its points came from.
TEST_F(GpxExport, SimulatedPointsAndRemarksAreDescribed) {
    Workspace ws;
    ws.write("1240303",
             "12:00:00 3524.00,N 13950.00,E NONE NONE SIM\r\n"
             "12:01:00 3524.10,N 13950.00,E 000.0 06.0 SIM\r\n"
             "12:02:00 3524.20,N 13950.00,E 000.0 06.0 rock<&>\r\n"
             "12:03:00 3524.30,N 13950.00,E 000.0 06.0 \x8a\xe2\r\n"); // 岩, in code page 932
    std::string gpx = (ws.dir() / "sim.gpx").string();
    ASSERT_EQ(export_gpx((ws.dir() / "1240303").string(), gpx), 0);
    std::string text = ws.read("sim.gpx");
    // The search text spans the line breaks and indents, so it also fixes the place of the
    // description: after the name and before the first segment.
    EXPECT_NE(text.find("<name>1240303</name>\n    <desc>Simulated: 2 of 4 points (remark SIM) come from orika's "
                        "simulated receiver, not from a GPS</desc>\n    <trkseg>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<time>2024-03-03T03:00:00Z</time><desc>SIM</desc></trkpt>"), std::string::npos) << text;
    EXPECT_NE(text.find("<desc>rock&lt;&amp;&gt;</desc>"), std::string::npos) << text;
    // The remark's two bytes in the log must come out as UTF-8, since the expected text here is in
    // this source file's encoding.
    EXPECT_NE(text.find("<desc>岩</desc>"), std::string::npos) << text;
    // Reading the file with another program shows that the escaped remark is valid XML: it comes
    // back as rock<&>, not as entities.
    EXPECT_EQ(gpsbabel_table(ws, gpx),
              "No,Latitude,Longitude,Notes,Date,Time\n"
              "1,35.400000,139.833330,\"SIM\",2024/03/03,03:00:00\n"
              "2,35.401670,139.833330,\"SIM\",2024/03/03,03:01:00\n"
              "3,35.403340,139.833330,\"rock<&>\",2024/03/03,03:02:00\n"
              "4,35.405000,139.833330,\"岩\",2024/03/03,03:03:00\n");
    // A log without the remark says nothing of simulation.
    LogDating dating;
    // No record in this log has a remark, so neither the track nor a point may have a description.
    EXPECT_EQ(gpx_from_log(TWO_RECORDINGS, "1240303", dating).gpx.find("<desc>"), std::string::npos);
}

TEST_F(GpxExport, NamesAreEscapedAndALogWithoutPositionsGivesAnEmptyTrack) {
    LogDating dating;
    // A record without a fix gives no point, and the segment tag must then be left out altogether
    // instead of enclosing nothing.
    GpxConversion c = gpx_from_log("12:00:00 NONE NONE NONE NONE\r\n", "a<b&c", dating);
    EXPECT_EQ(c.points, 0);
    EXPECT_EQ(c.gpx.find("<trkseg>"), std::string::npos);
    EXPECT_NE(c.gpx.find("<name>a&lt;b&amp;c</name>"), std::string::npos);
}

TEST_F(GpxExport, GpsbabelReadsThePointsAndTimesBack) {
    Workspace ws;
    std::string log = (ws.dir() / "1240303").string();
    ws.write("1240303", TWO_RECORDINGS);
    std::string gpx = (ws.dir() / "trip.gpx").string();
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(export_gpx(log, gpx), 0);
    // Unusable lines do not make the export fail: it returns 0 and reports their number on
    // standard error.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("4 lines are not usable track records"), std::string::npos);
    // The points carry no remarks this time, so gpsbabel leaves out the Notes column.
    EXPECT_EQ(gpsbabel_table(ws, gpx),
              "No,Latitude,Longitude,Date,Time\n"
              "1,35.400000,139.833330,2024/03/03,14:59:00\n"
              "2,35.401670,139.833330,2024/03/03,14:59:50\n"
              "3,35.403340,139.833330,2024/03/03,15:00:10\n"
              "4,35.403340,139.833330,2024/03/04,01:00:00\n"
              "5,35.405000,139.833330,2024/03/04,01:01:00\n"
              "6,35.406670,-0.500000,2024/03/04,01:02:00\n");
    // The table does not show segments, so gpsbabel also writes the track out as GPX again and the
    // segments are counted in that copy.
    std::string again = (ws.dir() / "again.gpx").string();
    std::string command = "gpsbabel -t -i gpx -f '" + gpx + "' -o gpx -F '" + again + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string back = ws.read("again.gpx");
    int segments = 0;
    // Stepping one character on from a match keeps the next search from finding the same tag
    // again.
    for (size_t at = 0; (at = back.find("<trkseg>", at)) != std::string::npos; ++at) ++segments;
    EXPECT_EQ(segments, 3);
}

TEST_F(GpxExport, TheDefaultOutputIsTheLogsNameWithGpxInTheCurrentFolder) {
    Workspace ws;
    ws.write("logs/HARBOUR", "12:00:00 3524.00,N 13950.00,E NONE NONE\r\n");
    // The current folder belongs to the whole process, so it is put back before the results are
    // read. The export is checked with EXPECT because a failing ASSERT would return first and
    // leave later tests in the workspace.
    auto home = std::filesystem::current_path();
    std::filesystem::current_path(ws.dir());
    EXPECT_EQ(export_gpx("logs/HARBOUR", ""), 0);
    std::filesystem::current_path(home);
    EXPECT_NE(ws.read("HARBOUR.gpx").find("<trkpt"), std::string::npos);
    // Nothing is left behind of the temporary file.
    int files = 0;
    // Looks at the top level alone, where the log's own folder is not a regular file. The one file
    // counted must be HARBOUR.gpx; a leftover temporary file would make it two.
    for (auto& e : std::filesystem::directory_iterator(ws.dir())) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
}

TEST_F(GpxExport, ALogThatCannotBeReadOrATargetThatCannotBeWrittenFails) {
    Workspace ws;
    ws.write("1240303", TWO_RECORDINGS);
    struct Case {
        std::string log, out, message;
    } cases[] = {
        {(ws.dir() / "missing").string(), (ws.dir() / "x.gpx").string(), "cannot read the track log"},
        {ws.dir().string(), (ws.dir() / "x.gpx").string(), "is a directory"},
        {(ws.dir() / "1240303").string(), (ws.dir() / "no" / "x.gpx").string(), "cannot write"},
    };
    // The log itself as the target, by another name: the track must survive.
    std::string log = (ws.dir() / "1240303").string();
    ::testing::internal::CaptureStderr();
    // The extra "." makes the two paths differ as text while they name the same file, so comparing
    // the strings would not be enough to protect the log.
    EXPECT_EQ(export_gpx(log, (ws.dir() / "." / "1240303").string()), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("would replace the track log"), std::string::npos);
    EXPECT_EQ(ws.read("1240303"), TWO_RECORDINGS);
    // One case each for a log that does not exist, a folder given as the log, and a target in a
    // folder that does not exist. The message tells them apart, as all return 1.
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(export_gpx(c.log, c.out), 1) << c.log;
        EXPECT_NE(::testing::internal::GetCapturedStderr().find(c.message), std::string::npos) << c.log;
        // A failed export must not leave a file at the target, not even an empty one.
        EXPECT_FALSE(std::filesystem::exists(c.out));
    }
}

} // namespace
