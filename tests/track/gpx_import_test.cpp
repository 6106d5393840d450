// The GPX import: tracks to logs in the log format exactly, local times from UTC,
// the refusals, and the round trip through gpsbabel and the GPX export.
#include "track/gpx_import.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "platform/clock.h"
#include "platform/data_files.h"
#include "platform/disk_seam.h"
#include "scripted_run.h"
#include "tests/track/track_test_support.h"
#include "track/gpx_export.h"

namespace {

using test_support::RunResult;
using test_support::StartedOrika;
using test_support::Workspace;

// Splits at each newline and drops one carriage return before it, so text with either line end
// compares equal. Empty lines are kept, but the newline that ends the text gives no extra element,
// so the size is the number of lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// Two segments, the first across midnight in Japan, a point without a time.
const char* const SAGAMI = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
  <trk><name>Sagami</name>
    <trkseg>
      <trkpt lat="35.2" lon="139.6"><time>2024-03-03T14:59:00Z</time></trkpt>
      <trkpt lat="35.21" lon="139.61"><time>2024-03-03T15:00:30Z</time></trkpt>
      <trkpt lat="35.22" lon="-0.5"><time>2024-03-03T15:02:00Z</time></trkpt>
    </trkseg>
    <trkseg>
      <trkpt lat="35.3" lon="139.7"><time>2024-03-03T16:00:00Z</time></trkpt>
      <trkpt lat="35.31" lon="139.71"/>
      <trkpt lat="-35.32" lon="139.72"><time>2024-03-03T16:10:00Z</time></trkpt>
    </trkseg>
  </trk>
  <trk><name>no times</name><trkseg><trkpt lat="35" lon="139"/></trkseg></trk>
  <trk><name>Second</name><trkseg><trkpt lat="35" lon="139"><time>2024-03-04T00:00:00Z</time></trkpt></trkseg></trk>
</gpx>
)";

// Japan's time, nine hours ahead of UTC and without summer time.
class GpxImport : public ::testing::Test {
protected:
    void SetUp() override {
        platform::clock_use_real(); // the import's clean-up goes by it
        platform::set_data_directory(ws_.data().string());
    }
    // The data directory and the disk seam outlive a test, and this runs even after a failed
    // ASSERT has left the test body early. The seam of the full-disk test holds a reference to a
    // local variable, so it must be gone before anything else writes.
    void TearDown() override {
        platform::set_data_directory(".");
        platform::set_disk_seam({});
    }
    // A failed read is reported here but does not stop the test: the caller then works on whatever
    // was read, usually failing again on its own counts.
    static std::vector<GpxTrack> tracks(const char* gpx) {
        GpxContent c;
        std::string error;
        EXPECT_TRUE(read_gpx(gpx, c, error)) << error;
        return c.tracks;
    }
    // Runs the import in this process on a file that each call overwrites. A nullopt offset means
    // the machine's zone, which the fixture sets. out_ and err_ hold the text of the latest call
    // only, so check them before importing again.
    int import(const std::string& gpx, const std::string& name, std::optional<int> offset = std::nullopt) {
        ws_.write("in.gpx", gpx);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        int status = import_gpx((ws_.dir() / "in.gpx").string(), name, offset);
        out_ = ::testing::internal::GetCapturedStdout();
        err_ = ::testing::internal::GetCapturedStderr();
        return status;
    }
    // Directory order is unspecified, hence the sort. Names that begin with a dot are listed too,
    // which is how the tests notice a temporary file left behind.
    std::vector<std::string> log_names() const {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(ws_.data() / "GPSLG")) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    Workspace ws_;
    std::string out_, err_;
    // POSIX writes the offset with its sign reversed, so -9 lies east of Greenwich. With no second
    // zone name there is no summer time.
    track_test::TimeZoneForTest zone_{"JST-9"};
};

TEST_F(GpxImport, EachSegmentIsARecordingInLocalTime) {
    std::vector<ImportedLog> logs = logs_from_tracks(tracks(SAGAMI), std::nullopt);
    ASSERT_EQ(logs.size(), 2u); // the track without times gives no log
    EXPECT_EQ(logs[0].track_name, "Sagami");
    // Degrees become degrees and minutes: 35.21 is 35 degrees and 0.21 * 60 = 12.60 minutes, so
    // 3512.60. The first record of each segment has no point before it and so no course or speed.
    // The second has moved about 0.78 miles in 90 seconds, which is 31.0 knots. Speeds too great
    // for the field are written as 99.9.
    EXPECT_EQ(logs[0].text,
              "23:59:00 3512.00,N 13936.00,E NONE NONE\r\n"
              "00:00:30 3512.60,N 13936.60,E 039.2 31.0\r\n"
              "00:02:00 3513.20,N 00030.00,W 090.0 99.9\r\n" // 360 - 0.5 is no neighbour of 139.6
              "01:00:00 3518.00,N 13942.00,E NONE NONE\r\n"
              "01:10:00 3519.20,S 13943.20,E 180.0 99.9\r\n");
    EXPECT_EQ(logs[0].records, 5);
    // The point without a time is left out of the log and only counted, so the second segment goes
    // straight from 01:00:00 to 01:10:00.
    EXPECT_EQ(logs[0].untimed_points, 1);
    EXPECT_EQ(logs[0].last_utc, 1709482200); // 2024-03-03T16:10:00Z
    // The day is that of the first record in local time: 14:59 UTC is 23:59 on the 3rd, though the
    // other records fall on the 4th.
    EXPECT_EQ(logs[0].first_day, 3);
    EXPECT_EQ(logs[1].text, "09:00:00 3500.00,N 13900.00,E NONE NONE\r\n");

    // A fixed offset instead of the machine's zone.
    std::vector<ImportedLog> at_utc = logs_from_tracks(tracks(SAGAMI), 0);
    EXPECT_EQ(at_utc[0].text.substr(0, 9), "14:59:00 ");
    // The offset is in minutes, and negative is behind UTC: 14:59 less two and a half hours is
    // 12:29. Nine characters take in the time and the blank after it.
    EXPECT_EQ(logs_from_tracks(tracks(SAGAMI), -150)[0].text.substr(0, 9), "12:29:00 ");
}

TEST_F(GpxImport, LogsAreWrittenWholeAndNeverOverAnother) {
    ASSERT_EQ(import(SAGAMI, "trip"), 0) << err_;
    // Two logs come of one import, so each gets a number after the name. The track without times
    // uses up no number: the third track of the file becomes trip2.
    EXPECT_EQ(log_names(), (std::vector<std::string>{"trip1", "trip2"}));
    EXPECT_EQ(ws_.read("data/GPSLG/trip2"), "09:00:00 3500.00,N 13900.00,E NONE NONE\r\n");
    EXPECT_NE(out_.find("trip1: 5 records from the track Sagami"), std::string::npos) << out_;
    // Points without a time are only warned about on the error stream; the status stays 0.
    EXPECT_NE(err_.find("1 of the points had no time"), std::string::npos) << err_;
    // The log's last change is its last record, which dates it for the export.
    auto changed = std::filesystem::last_write_time(ws_.data() / "GPSLG" / "trip1");
    // The file clock has an epoch of its own, so the time is converted to the system clock before
    // its seconds are compared with the UTC seconds of the last record.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(
                  std::chrono::file_clock::to_sys(changed).time_since_epoch()).count(),
              1709482200);

    // Each case runs with trip1 and trip2 in the folder. Some names are good alone and fail only
    // once numbered: ABCDEFGH has the eight characters a name may have and a number makes nine,
    // while com becomes the device com1. TRIP would make TRIP1, which differs from trip1 only in
    // case.
    struct Case {
        const char* what;
        std::string gpx, name, message;
    } refusals[] = {
        {"an existing log, in another case", SAGAMI, "TRIP", "exists already; nothing was written"},
        {"a name with a path", SAGAMI, "../trip", "cannot name a track log"},
        {"a name a shell takes for an option", SAGAMI, "-rf",
         "'-rf' cannot name a track log in GPSLG: it begins with '-'"},
        {"a name too long for its numbers", SAGAMI, "ABCDEFGH", "is longer than a log name may be"},
        {"a device name among the numbers", SAGAMI, "com", "'com1' for track 1 of 2 is a device name on DOS"},
        {"not GPX", "3512.00,N 13936.00,E\n", "new", "not well-formed XML"},
        {"no track", "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\"><rte/></gpx>", "new", "no track with times"},
    };
    // The list of names would not show a log that was overwritten, so the contents are compared as
    // well.
    std::string before = ws_.read("data/GPSLG/trip1");
    for (const Case& c : refusals) {
        EXPECT_EQ(import(c.gpx, c.name), 1) << c.what;
        EXPECT_NE(err_.find(c.message), std::string::npos) << c.what << ": " << err_;
        EXPECT_EQ(log_names(), (std::vector<std::string>{"trip1", "trip2"})) << c.what; // nothing new, nothing left over
    }
    EXPECT_EQ(ws_.read("data/GPSLG/trip1"), before);
}

TEST_F(GpxImport, ARoundTripThroughGpsbabelAndTheExportKeepsPointsAndTimes) {
    // A track made by gpsbabel from a table, imported, exported and read by gpsbabel again.
    const std::string table = "No,Latitude,Longitude,Date,Time\n"
                              "1,35.400000,139.833330,2024/03/03,14:59:00\n"
                              "2,35.401670,139.833330,2024/03/03,14:59:50\n"
                              "3,35.403330,139.835000,2024/03/03,15:00:10\n"
                              "4,35.405000,139.836670,2024/03/03,15:01:00\n";
    ws_.write("points.csv", table);
    std::string dir = ws_.dir().string();
    // The table's times are read as UTC, and the transform turns its waypoints into a track, since
    // the import refuses a file without one. The quotes keep a path with blanks whole in the
    // shell.
    std::string make = "gpsbabel -i unicsv,utc=0 -f '" + dir + "/points.csv' -x transform,trk=wpt -o gpx,gpxver=1.1 -F '" +
                       dir + "/babel.gpx'";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    // A single log takes the name as given, without a number, and the export below opens it under
    // that name.
    ASSERT_EQ(import(ws_.read("babel.gpx"), "1240303"), 0) << err_;
    EXPECT_EQ(err_, ""); // the name's date is the track's first local date
    ::testing::internal::CaptureStderr();
    // The log holds times of day only, so the export has to find the date again and carry it over
    // local midnight, which lies between the second and third points (23:59:50 and 00:00:10).
    ASSERT_EQ(export_gpx((ws_.data() / "GPSLG" / "1240303").string(), dir + "/back.gpx"), 0);
    ::testing::internal::GetCapturedStderr();
    std::string read = "gpsbabel -t -i gpx -f '" + dir + "/back.gpx' -o unicsv,utc=0 -F '" + dir + "/back.csv'";
    ASSERT_EQ(std::system(read.c_str()), 0) << read;
    // The log holds hundredths of a minute: positions come back within 0.006 minutes.
    std::vector<std::string> sent = lines(table), got = lines(ws_.read("back.csv"));
    ASSERT_EQ(got.size(), sent.size());
    EXPECT_EQ(got[0], sent[0]);
    for (size_t i = 1; i < sent.size(); ++i) {
        int n1, n2;
        double lat1, lon1, lat2, lon2;
        char when1[32], when2[32];
        // The date and time hold no blank, so the last conversion takes both with the comma
        // between them, 19 characters. The point numbers are read only to get past them.
        ASSERT_EQ(std::sscanf(sent[i].c_str(), "%d,%lf,%lf,%31s", &n1, &lat1, &lon1, when1), 4);
        ASSERT_EQ(std::sscanf(got[i].c_str(), "%d,%lf,%lf,%31s", &n2, &lat2, &lon2, when2), 4) << got[i];
        // Rounding to hundredths of a minute moves a position by up to 0.005 minutes, about
        // 0.000083 degrees, which leaves a little room below this limit.
        EXPECT_NEAR(lat2, lat1, 1e-4) << got[i];
        EXPECT_NEAR(lon2, lon1, 1e-4) << got[i];
        EXPECT_STREQ(when2, when1) << got[i]; // date and time, in UTC
    }
}

TEST_F(GpxImport, ADiskThatFillsHalfWayTakesNoLogAndARerunWritesThemAll) {
    // Room for the first log and a piece of the second.
    size_t room = logs_from_tracks(tracks(SAGAMI), std::nullopt)[0].text.size() + 10;
    // Behaves as a filling disk does: the write that reaches the limit succeeds with a short
    // count, and only the next one fails with ENOSPC. The writer therefore has to go on after a
    // short write to meet the error.
    platform::set_disk_seam({[&room](int fd, const char* bytes, size_t count) -> ssize_t {
                                 if (room == 0) {
                                     errno = ENOSPC;
                                     return -1;
                                 }
                                 ssize_t w = ::write(fd, bytes, std::min(count, room));
                                 if (w > 0) room -= size_t(w);
                                 return w;
                             },
                             {}});
    EXPECT_EQ(import(SAGAMI, "T"), 1);
    EXPECT_NE(err_.find("No space left on device; nothing was written"), std::string::npos) << err_;
    EXPECT_EQ(log_names(), std::vector<std::string>{}); // no log, no temporary file
    platform::set_disk_seam({});
    // The same name is accepted now, which it would not be if the failed run had left T1 or T2.
    ASSERT_EQ(import(SAGAMI, "T"), 0) << err_;
    EXPECT_EQ(log_names(), (std::vector<std::string>{"T1", "T2"}));
}

// Three tracks of 40,000 points: three logs of 1.7 MB.
std::string big_gpx() {
    std::string g = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\" "
                    "xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    // One track for each of three days, 3 to 5 March, with a point a second. The size keeps the
    // program writing long enough for a signal to reach it midway.
    for (int t = 0; t < 3; ++t) {
        g += "<trk><trkseg>\n";
        for (int i = 0; i < 40000; ++i) {
            char point[128];
            // The counter serves as the seconds since midnight and as the decimals of the
            // latitude: 39999 gives 11:06:39 and 35.39999.
            std::snprintf(point, sizeof point,
                          "<trkpt lat=\"35.%05d\" lon=\"139.5\"><time>2024-03-0%dT%02d:%02d:%02dZ</time></trkpt>\n", i,
                          3 + t, i / 3600, i / 60 % 60, i % 60);
            g += point;
        }
        g += "</trkseg></trk>\n";
    }
    return g + "</gpx>\n";
}

// The moment a file whose name begins with a dot (a temporary file) is made in a folder.
class TemporaryFileWatch {
public:
    // The watch begins here and the kernel queues its events, so an object made before the program
    // starts misses no file, even one created before wait is called. The started program does not
    // inherit the descriptor.
    explicit TemporaryFileWatch(const std::filesystem::path& folder) : fd_(::inotify_init1(IN_CLOEXEC)) {
        ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE);
    }
    ~TemporaryFileWatch() { ::close(fd_); }
    // A copy would close the same descriptor a second time.
    TemporaryFileWatch(const TemporaryFileWatch&) = delete;
    TemporaryFileWatch& operator=(const TemporaryFileWatch&) = delete;
    // Returns true at the first name with a dot. Other files made in the folder are passed over
    // and do not lengthen the wait, as the deadline is fixed at the start.
    bool wait(int timeout_ms) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
                               .count());
            pollfd p{fd_, POLLIN, 0};
            // The time left is tested first because poll takes a negative timeout as a wait
            // without end.
            if (left <= 0 || ::poll(&p, 1, left) <= 0) return false;
            alignas(inotify_event) char buffer[4096];
            ssize_t got = ::read(fd_, buffer, sizeof buffer);
            // One read can bring several events of different lengths; len counts the name with its
            // padding, so it leads to the next event. A failed read gives -1 and skips the loop.
            for (ssize_t at = 0; at < got;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if (e->len > 0 && e->name[0] == '.') return true;
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
    }

private:
    int fd_;
};

// A signal while the logs are written: none is written, nothing is left, and
// the signal ends the program; an ignored one (nohup's hangup) changes nothing.
TEST_F(GpxImport, ASignalWhileTheLogsAreWrittenLeavesNothing) {
    ws_.write("big.gpx", big_gpx());
    struct Case {
        int signal;
        bool ignored;
    } cases[] = {{SIGTERM, false}, {SIGHUP, false}, {SIGHUP, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.ignored ? ", ignored" : ""));
        // The program takes the disposition from here, as from a shell.
        struct sigaction given {}, before {};
        // An ignored signal stays ignored in a program started from here, and a default one stays
        // default. So this is set before the start, and the test's own disposition is put back
        // right after it.
        given.sa_handler = c.ignored ? SIG_IGN : SIG_DFL;
        ::sigaction(c.signal, &given, &before);
        TemporaryFileWatch watch(ws_.data() / "GPSLG");
        StartedOrika orika(ws_, {"--data", ws_.data().string(), "--import-gpx", "big.gpx", "BIG"});
        ::sigaction(c.signal, &before, nullptr);
        // The temporary file is the sign that writing has begun; a signal sent before it would
        // test only the start of the program.
        ASSERT_TRUE(watch.wait(60000)) << "no temporary file was made";
        ::kill(orika.pid(), c.signal);
        RunResult r;
        ASSERT_TRUE(orika.wait_for_end(60000, r));
        if (c.ignored) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(log_names(), (std::vector<std::string>{"BIG1", "BIG2", "BIG3"}));
        } else {
            // The status follows the shell's custom: SIGTERM, 15, gives 143 and SIGHUP, 1, gives
            // 129.
            EXPECT_EQ(r.status, 128 + c.signal) << r.err;
            EXPECT_EQ(log_names(), std::vector<std::string>{});
        }
        // The cases share the name BIG, and logs left by one would make the next import refuse.
        for (const std::string& name : log_names()) std::filesystem::remove(ws_.data() / "GPSLG" / name);
    }
}

// kill -9 cannot be held back: what it leaves goes at a start a day later.
TEST_F(GpxImport, WhatAKilledImportLeftIsRemovedAtAStartADayLater) {
    ws_.write("big.gpx", big_gpx());
    {
        TemporaryFileWatch watch(ws_.data() / "GPSLG");
        StartedOrika orika(ws_, {"--data", ws_.data().string(), "--import-gpx", "big.gpx", "BIG"});
        ASSERT_TRUE(watch.wait(60000)) << "no temporary file was made";
        ::kill(orika.pid(), SIGKILL);
        RunResult r;
        ASSERT_TRUE(orika.wait_for_end(60000, r));
    }
    std::vector<std::string> left = log_names();
    ASSERT_FALSE(left.empty());
    // The ten characters compared are the fixed part of the temporary name; what follows differs
    // from run to run.
    for (const std::string& name : left) EXPECT_EQ(name.substr(0, 10), ".BIG1.tmp-") << name;

    // No log was linked, so the import runs again; what was left is too young to go.
    ASSERT_EQ(import(SAGAMI, "BIG"), 0) << err_;
    // The import must leave the young temporary files alone, so they are expected beside the two
    // new logs.
    std::vector<std::string> expected = left;
    expected.insert(expected.end(), {"BIG1", "BIG2"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(log_names(), expected);

    // The program started a day and a minute later by its clock.
    platform::LocalTime t = platform::local_time(std::time(nullptr) + 24 * 3600 + 60);
    char clock[32];
    std::snprintf(clock, sizeof clock, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    // An empty script lets the program start, clean up and end. Only the clock given to it is
    // ahead; the files keep their real times.
    ws_.write("end.script", "");
    RunResult later = test_support::run_orika_args(
        ws_, {"--headless", "--script", "end.script", "--data", ws_.data().string(), "--clock", clock});
    ASSERT_EQ(later.status, 0) << later.err;
    EXPECT_EQ(log_names(), (std::vector<std::string>{"BIG1", "BIG2"}));
}

} // namespace
