// New files are linked into place all or none, and of what a killed run leaves
// behind only the writers' own temporary files go, once a day old.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/data_files.h"
#include "platform/host_files.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a data directory of its own, named after the process and the test, so that runs
// side by side do not meet.
class TemporaryFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("orika-temporary-" + std::to_string(::getpid()) +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process numbers come round again, so a folder left by a killed run could bear this name.
        fs::remove_all(root_);
        fs::create_directories(root_ / "GPSLG");
        fs::create_directories(root_ / "ADDIT");
        platform::set_data_directory(root_.string());
    }
    void TearDown() override {
        // Set back before the folder goes, so the data directory does not go on naming a removed
        // folder.
        platform::set_data_directory(".");
        fs::remove_all(root_);
    }
    void write(const std::string& relative, const std::string& text) const {
        // The unnamed stream closes at the end of the statement, so the bytes are in the file when
        // the call returns.
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    // A missing file reads as empty text, so check names() where the difference matters.
    std::string read(const std::string& relative) const {
        std::ifstream in(root_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Names starting with a dot are listed too, which is how a leftover temporary file would show.
    std::set<std::string> names(const std::string& folder) const {
        std::set<std::string> all;
        for (const auto& e : fs::directory_iterator(root_ / folder)) all.insert(e.path().filename().string());
        return all;
    }
    std::string path(const std::string& relative) const { return (root_ / relative).string(); }

    fs::path root_;
};

// A is free and B is taken, so the call fails after A could have been linked. A must be gone
// again, and B keeps its old text.
TEST_F(TemporaryFiles, ALaterNameTakenTakesBackTheFilesLinkedBeforeIt) {
    write("GPSLG/B", "old");
    std::string error;
    EXPECT_FALSE(platform::create_host_files_atomically(
        {{path("GPSLG/A"), "a", -1}, {path("GPSLG/B"), "b", -1}, {path("GPSLG/C"), "c", -1}}, error));
    EXPECT_EQ(error, path("GPSLG/B") + ": exists already");
    EXPECT_EQ(names("GPSLG"), (std::set<std::string>{"B"})); // no A, no temporary file
    EXPECT_EQ(read("GPSLG/B"), "old");

    // The third value becomes the file's modification time, read back through stat below.
    ASSERT_TRUE(platform::create_host_files_atomically(
        {{path("GPSLG/A"), "a", 1709482200}, {path("GPSLG/C"), "c", -1}}, error)) << error;
    EXPECT_EQ(names("GPSLG"), (std::set<std::string>{"A", "B", "C"}));
    EXPECT_EQ(read("GPSLG/A"), "a");
    struct stat st;
    ASSERT_EQ(::stat(path("GPSLG/A").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 1709482200);
}

TEST_F(TemporaryFiles, OnlyOurOwnRegularTemporaryFilesADayOldAreRemoved) {
    // A file's status change time cannot be set by hand, so the files stay new and the time handed
    // to the function is moved forward instead.
    const int64_t now = std::time(nullptr);
    struct Entry {
        const char* name;
        bool removed; // once a day old
    } entries[] = {
        {"GPSLG/.1240303.tmp-a1B2c3", true},
        {"GPSLG/.x.tmp-ZZZZZZ", true},
        {"GPSLG/.OLDTIME.tmp-000000", true},  // its last change set to 2000: it counts from its status change
        {"GPSLG/.1240303.tmp-a1B2c", false},  // five of mkstemp's characters
        {"GPSLG/.1240303.tmp-a1B2c3d", false}, // seven
        {"GPSLG/.1240303.tmp-a1B2_3", false},  // a character mkstemp does not use
        {"GPSLG/.1240303.TMP-a1B2c3", false},
        {"GPSLG/1240303.tmp-a1B2c3", false}, // no dot first
        {"GPSLG/.tmp-a1B2c3", false},        // no name
        {"GPSLG/1240303", false},
        {"ADDIT/.1240303.tmp-a1B2c3", false}, // another folder
    };
    for (const Entry& e : entries) write(e.name, "x");
    // Setting these times is itself a status change, so this file counts as new in spite of its
    // old date.
    timespec old[2] = {{946684800, 0}, {946684800, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path("GPSLG/.OLDTIME.tmp-000000").c_str(), old, 0), 0);
    // A folder and a link with fitting names must both stay, as must the link's target in ADDIT,
    // whose name fits as well.
    fs::create_directory(root_ / "GPSLG" / ".folder.tmp-a1B2c3");
    fs::create_symlink("../ADDIT/.1240303.tmp-a1B2c3", root_ / "GPSLG" / ".link.tmp-a1B2c3");
    std::set<std::string> kept = names("GPSLG");

    // A minute short of a day nothing goes, and a minute past it the marked files do. The minute
    // leaves room for the time the test itself takes.
    platform::remove_stale_temporary_files("GPSLG", now + 24 * 3600 - 60);
    EXPECT_EQ(names("GPSLG"), kept);
    // The folder is given in small letters and must still be found as GPSLG.
    platform::remove_stale_temporary_files("gpslg", now + 24 * 3600 + 60);
    for (const Entry& e : entries)
        if (e.removed) kept.erase(fs::path(e.name).filename().string());
    EXPECT_EQ(names("GPSLG"), kept);
    EXPECT_EQ(names("ADDIT"), (std::set<std::string>{".1240303.tmp-a1B2c3"}));
}

} // namespace
