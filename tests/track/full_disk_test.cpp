// A track log on a disk that fills up and then has room again: a 16 KB tmpfs
// mounted over the log folder (the tests run as root; elsewhere this is skipped).
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data_files.h"
#include "platform/reset_for_test.h"
#include "scripted_run.h"
#include "track/log_line.h"
#include "track/log_output.h"
#include "track/track_writer.h"
#include "track_test_support.h"

namespace {

using track_test::panel_row;

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs needs root";
        if (::mount("tmpfs", logs().c_str(), "tmpfs", 0, "size=16k") != 0)
            GTEST_SKIP() << "no tmpfs: " << std::strerror(errno);
        mounted_ = true;
        platform::reset_for_test();
        platform::set_data_directory(ws_.data().string());
    }
    void TearDown() override {
        if (mounted_) ::umount2(logs().c_str(), MNT_DETACH);
    }
    std::filesystem::path logs() const { return ws_.data() / "GPSLG"; }
    // A record a minute, each a little further north.
    bool write_record(TrackLogFile& log, int n) {
        char clock[32];
        std::snprintf(clock, sizeof clock, "%02d:%02d:00", 10 + n / 60, n % 60);
        return write_track_record(writer_, log, clock, 1000 + 60 * int64_t(n), 35.0f + 0.001f * float(n), 139.5f, -6.0f);
    }
    // Every line of the log ends in CR LF and is a usable position record.
    void expect_whole_records(size_t count) const {
        std::string text = ws_.read("data/GPSLG/LOG");
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
        std::vector<std::string> lines;
        for (size_t at = 0, lf; (lf = text.find('\n', at)) != std::string::npos; at = lf + 1)
            lines.push_back(text.substr(at, lf - at + 1));
        EXPECT_EQ(lines.size(), count);
        for (const std::string& line : lines) {
            LogFields fields;
            split_log_line(line.c_str(), fields);
            LogRecord record;
            EXPECT_EQ(read_log_record(fields, record), LogRecordKind::position) << line;
            EXPECT_EQ(line.size() - line.find_last_not_of("\r\n"), 3u) << line; // one CR LF, no empty line
        }
    }

    test_support::Workspace ws_;
    bool mounted_ = false;
    track::TrackWriterState writer_;
};

TEST_F(FullDisk, AFailedWriteIsTakenBackAndTheNoticeClearsAtTheNextRecord) {
    // All but one page of the disk taken, so that a record is cut at the page's end.
    ws_.write("data/GPSLG/FILLER", std::string(12 * 1024, 'x'));
    TrackLogFile log;
    log.file = platform::open_append_file("GPSLG\\LOG");
    ASSERT_TRUE(log.file) << platform::last_open_error();
    int n = 0;
    while (write_record(log, n)) {
        EXPECT_EQ(panel_row(3).substr(11), "Written");
        ASSERT_LT(++n, 1000) << "the disk never filled";
    }
    EXPECT_GT(n, 50);
    EXPECT_EQ(panel_row(3).substr(10), "Not saved");
    EXPECT_EQ(panel_row(21), " Log write failed");
    expect_whole_records(size_t(n));
    EXPECT_FALSE(write_record(log, n + 1)); // still full
    expect_whole_records(size_t(n));

    std::filesystem::remove(logs() / "FILLER");
    EXPECT_TRUE(write_record(log, n + 2));
    EXPECT_EQ(panel_row(3).substr(11), "Written");
    EXPECT_EQ(panel_row(21), "");
    EXPECT_EQ(panel_row(22), "");
    expect_whole_records(size_t(n) + 1);
}

} // namespace
