// A track log on a disk that fills up and then has room again, and every record
// on the disk before the panel says "Written". The disk is a stand-in that gives
// out after a number of bytes, for every user, and a real 16 KB tmpfs mounted
// over the log folder, which needs root: a run as root, or one with
// ORIKA_FULL_DISK_TEST=required, fails when it cannot mount one.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data_files.h"
#include "platform/disk_seam.h"
#include "platform/reset_for_test.h"
#include "scripted_run.h"
#include "track/log_line.h"
#include "track/log_output.h"
#include "track/track_writer.h"
#include "track_test_support.h"

namespace {

using track_test::panel_row;

// A record a minute, each a little further north, to a log in a workspace.
class LogOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        platform::reset_for_test();
        platform::set_data_directory(ws_.data().string());
    }
    void TearDown() override { platform::reset_for_test(); }
    std::filesystem::path logs() const { return ws_.data() / "GPSLG"; }
    void open_log() {
        log_.file = platform::open_append_file("GPSLG\\LOG");
        ASSERT_TRUE(log_.file) << platform::last_open_error();
    }
    bool write_record(int n) {
        char clock[32];
        std::snprintf(clock, sizeof clock, "%02d:%02d:00", 10 + n / 60, n % 60);
        return write_track_record(writer_, log_, clock, 1000 + 60 * int64_t(n), 35.0f + 0.001f * float(n), 139.5f,
                                  -6.0f);
    }
    std::string log_text() const { return ws_.read("data/GPSLG/LOG"); }
    // Every line of the log ends in CR LF and is a usable position record.
    void expect_whole_records(size_t count) const {
        std::string text = log_text();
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
    TrackLogFile log_;
    track::TrackWriterState writer_;
};

// The disk fills while a record is written: the record is cut at the end of the
// room, as a real disk cuts it, and the cut piece must be taken back.
class FullDisk : public LogOnDisk {
protected:
    virtual void make_room() = 0;
    void fill_the_disk_and_make_room() {
        int n = 0;
        while (write_record(n)) {
            EXPECT_EQ(panel_row(3).substr(11), "Written");
            ASSERT_LT(++n, 1000) << "the disk never filled";
        }
        EXPECT_GT(n, 50);
        EXPECT_EQ(panel_row(3).substr(10), "Not saved");
        EXPECT_EQ(panel_row(21), " Log write failed");
        expect_whole_records(size_t(n));
        EXPECT_FALSE(write_record(n + 1)); // still full
        expect_whole_records(size_t(n));

        make_room();
        EXPECT_TRUE(write_record(n + 2));
        EXPECT_EQ(panel_row(3).substr(11), "Written");
        EXPECT_EQ(panel_row(21), "");
        EXPECT_EQ(panel_row(22), "");
        expect_whole_records(size_t(n) + 1);
    }
};

// A disk with room for 95 records and a piece of the next, for every user.
class FullStandInDisk : public FullDisk {
protected:
    void SetUp() override {
        FullDisk::SetUp();
        platform::set_disk_seam({[this](int fd, const char* bytes, size_t count) -> ssize_t {
                                     if (room_ == 0) {
                                         errno = ENOSPC;
                                         return -1;
                                     }
                                     ssize_t w = ::write(fd, bytes, std::min(count, room_));
                                     if (w > 0) room_ -= size_t(w);
                                     return w;
                                 },
                                 {}});
        open_log();
    }
    void make_room() override { room_ = size_t(1) << 20; }
    size_t room_ = 4000; // the first record is 41 bytes, the later ones 42
};

TEST_F(FullStandInDisk, AFailedWriteIsTakenBackAndTheNoticeClearsAtTheNextRecord) { fill_the_disk_and_make_room(); }

// A 16 KB tmpfs with all but one page taken by a filler.
class FullTmpfs : public FullDisk {
protected:
    void SetUp() override {
        FullDisk::SetUp();
        std::string why = ::geteuid() != 0 ? "mounting a tmpfs needs root"
                          : ::mount("tmpfs", logs().c_str(), "tmpfs", 0, "size=16k") != 0
                              ? std::string("no tmpfs: ") + std::strerror(errno)
                              : "";
        if (!why.empty()) {
            const char* required = std::getenv("ORIKA_FULL_DISK_TEST");
            if (::geteuid() == 0 || (required && std::string(required) == "required"))
                FAIL() << why << ", and this run must test a real full disk";
            GTEST_SKIP() << why;
        }
        mounted_ = true;
        ws_.write("data/GPSLG/FILLER", std::string(12 * 1024, 'x'));
        open_log();
    }
    void TearDown() override {
        log_.file.reset();
        if (mounted_) ::umount2(logs().c_str(), MNT_DETACH);
        FullDisk::TearDown();
    }
    void make_room() override { std::filesystem::remove(logs() / "FILLER"); }
    bool mounted_ = false;
};

TEST_F(FullTmpfs, AFailedWriteIsTakenBackAndTheNoticeClearsAtTheNextRecord) { fill_the_disk_and_make_room(); }

// What reached the disk, in order: "write" (whole or in part) and "sync".
class SyncedLog : public LogOnDisk {
protected:
    void SetUp() override {
        LogOnDisk::SetUp();
        platform::set_disk_seam({[this](int fd, const char* bytes, size_t count) {
                                     events_.push_back("write");
                                     return ::write(fd, bytes, count);
                                 },
                                 [this](int fd) {
                                     events_.push_back("sync");
                                     if (!sync_fails_) return ::fdatasync(fd);
                                     errno = EIO;
                                     return -1;
                                 }});
        open_log();
    }
    std::vector<std::string> events_;
    bool sync_fails_ = false;
};

TEST_F(SyncedLog, EveryRecordIsOnTheDiskBeforeItCountsAsWritten) {
    ASSERT_TRUE(write_record(0));
    ASSERT_TRUE(write_record(1));
    EXPECT_EQ(events_, (std::vector<std::string>{"write", "sync", "write", "sync"}));
    expect_whole_records(2);

    // A disk that cannot say the record is on it: the record does not count, and is taken back.
    std::string before = log_text();
    sync_fails_ = true;
    events_.clear();
    EXPECT_FALSE(write_record(2));
    EXPECT_EQ(panel_row(3).substr(10), "Not saved");
    EXPECT_EQ(events_, (std::vector<std::string>{"write", "sync", "sync"})); // the record, the cut back
    EXPECT_EQ(log_text(), before);
    sync_fails_ = false;
    EXPECT_TRUE(write_record(3));
    expect_whole_records(3);
}

} // namespace
