// New files are linked into place all or none.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/host_files.h"

namespace {

namespace fs = std::filesystem;

class TemporaryFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("orika-temporary-" + std::to_string(::getpid()) +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "GPSLG");
        fs::create_directories(root_ / "ADDIT");
    }
    void TearDown() override { fs::remove_all(root_); }
    void write(const std::string& relative, const std::string& text) const {
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }
    std::string read(const std::string& relative) const {
        std::ifstream in(root_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::set<std::string> names(const std::string& folder) const {
        std::set<std::string> all;
        for (const auto& e : fs::directory_iterator(root_ / folder)) all.insert(e.path().filename().string());
        return all;
    }
    std::string path(const std::string& relative) const { return (root_ / relative).string(); }

    fs::path root_;
};

TEST_F(TemporaryFiles, ALaterNameTakenTakesBackTheFilesLinkedBeforeIt) {
    write("GPSLG/B", "old");
    std::string error;
    EXPECT_FALSE(platform::create_host_files_atomically(
        {{path("GPSLG/A"), "a", -1}, {path("GPSLG/B"), "b", -1}, {path("GPSLG/C"), "c", -1}}, error));
    EXPECT_EQ(error, path("GPSLG/B") + ": exists already");
    EXPECT_EQ(names("GPSLG"), (std::set<std::string>{"B"})); // no A, no temporary file
    EXPECT_EQ(read("GPSLG/B"), "old");

    ASSERT_TRUE(platform::create_host_files_atomically(
        {{path("GPSLG/A"), "a", 1709482200}, {path("GPSLG/C"), "c", -1}}, error)) << error;
    EXPECT_EQ(names("GPSLG"), (std::set<std::string>{"A", "B", "C"}));
    EXPECT_EQ(read("GPSLG/A"), "a");
    struct stat st;
    ASSERT_EQ(::stat(path("GPSLG/A").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 1709482200);
}

} // namespace
