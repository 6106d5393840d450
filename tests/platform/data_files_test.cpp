#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "platform/data_files.h"

namespace {

namespace fs = std::filesystem;

constexpr int64_t LIMIT = int64_t(1) << 20; // far above what these files hold

class DataFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("orika-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "data" / "coast");
        fs::create_directories(root_ / "data" / "GPSLG");
        std::ofstream(root_ / "data" / "coast" / "kantoh.ct3", std::ios::binary) << "35.00,139.00\r\nlast";
        std::ofstream(root_ / "secret.txt") << "outside";
        platform::set_data_directory((root_ / "data").string());
    }
    void TearDown() override {
        platform::set_chart_directory("");
        fs::remove_all(root_);
    }
    fs::path root_;
};

TEST_F(DataFiles, DosNamesAreFoundWhateverTheirCase) {
    auto f = platform::open_input_file("COAST\\KANTOH.CT3", LIMIT);
    ASSERT_TRUE(f);
    char buf[59];
    ASSERT_TRUE(f->read_line(buf, sizeof buf));
    EXPECT_STREQ(buf, "35.00,139.00\r\n");
    EXPECT_FALSE(f->at_end());
    ASSERT_TRUE(f->read_line(buf, sizeof buf)); // a last line without a line feed
    EXPECT_STREQ(buf, "last");
    EXPECT_TRUE(f->at_end());
    EXPECT_FALSE(f->read_line(buf, sizeof buf));
    EXPECT_FALSE(f->failed());
    std::string whole;
    EXPECT_TRUE(platform::read_whole_file("COAST\\KANTOH.CT3", LIMIT, whole));
    EXPECT_EQ(whole, "35.00,139.00\r\nlast");
}

TEST_F(DataFiles, WholeFilesComeBackByteForByte) {
    std::string big;
    for (int i = 0; big.size() < 300000; ++i) big += std::to_string(i * 7919) + (i % 5 ? std::string(",\r\n") : std::string("\0\n", 2));
    for (const std::string& content : {std::string(), std::string("\n"), big}) {
        std::ofstream(root_ / "data" / "coast" / "whole.ct3", std::ios::binary) << content;
        std::string whole = "what was there before";
        EXPECT_TRUE(platform::read_whole_file("COAST\\WHOLE.CT3", LIMIT, whole));
        EXPECT_TRUE(whole == content) << content.size() << " bytes, " << whole.size() << " read";
    }
}

TEST_F(DataFiles, LongLinesComeInPiecesLikeFgets) {
    std::ofstream(root_ / "data" / "coast" / "long.ct3", std::ios::binary) << std::string(10, 'a') << "\n";
    auto f = platform::open_input_file("COAST\\LONG.CT3", LIMIT);
    ASSERT_TRUE(f);
    char buf[5];
    std::vector<std::string> pieces;
    while (f->read_line(buf, sizeof buf)) pieces.push_back(buf);
    EXPECT_EQ(pieces, (std::vector<std::string>{"aaaa", "aaaa", "aa\n"}));
}

TEST_F(DataFiles, NamesLeadingOutsideAreRefused) {
    for (const char* name : {"..\\secret.txt", "COAST\\..\\..\\secret.txt", "/etc/passwd", "COAST/../x"}) {
        EXPECT_FALSE(platform::open_input_file(name, LIMIT)) << name;
        EXPECT_FALSE(platform::open_append_file(name)) << name;
        std::string whole;
        EXPECT_FALSE(platform::read_whole_file(name, LIMIT, whole)) << name;
        EXPECT_EQ(platform::host_path(name), "") << name;
    }
    EXPECT_NE(platform::last_open_error().find("outside the data directory"), std::string::npos);
}

TEST_F(DataFiles, MissingFilesSayWhy) {
    EXPECT_FALSE(platform::open_input_file("LIGHT\\KANTOH.LT3", LIMIT));
    EXPECT_NE(platform::last_open_error().find("No such file"), std::string::npos);
    EXPECT_FALSE(platform::open_input_file("COAST", LIMIT)); // a directory is not a file to read
    std::string whole;
    EXPECT_FALSE(platform::read_whole_file("LIGHT\\KANTOH.LT3", LIMIT, whole));
    EXPECT_NE(platform::last_open_error().find("No such file"), std::string::npos);
    EXPECT_FALSE(platform::read_whole_file("COAST", LIMIT, whole));
    EXPECT_NE(platform::last_open_error().find("is a directory"), std::string::npos);
}

// What a data folder may hold besides plain files. Nothing of it is opened:
// not a FIFO (open would wait for a writer), not a device, and no link, not
// even one to a file inside.
TEST_F(DataFiles, OnlyRegularFilesBelowTheFolderAreOpened) {
    fs::path coast = root_ / "data" / "coast";
    ASSERT_EQ(::mkfifo((coast / "fifo.ct3").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", coast / "zero.ct3");
    fs::create_symlink("/etc/passwd", coast / "passwd.ct3");
    fs::create_symlink(root_ / "secret.txt", coast / "secret.ct3");
    fs::create_symlink("kantoh.ct3", coast / "inside.ct3");
    fs::create_directories(root_ / "outside");
    std::ofstream(root_ / "outside" / "x.ct3") << "1,2\n";
    fs::create_symlink(root_ / "outside", root_ / "data" / "ADDIT");
    struct Case {
        const char* name;
        const char* reason;
    } cases[] = {
        {"COAST\\FIFO.CT3", "is a FIFO"},
        {"COAST\\ZERO.CT3", "is a symbolic link"},
        {"COAST\\PASSWD.CT3", "is a symbolic link"},
        {"COAST\\SECRET.CT3", "is a symbolic link"},
        {"COAST\\INSIDE.CT3", "is a symbolic link"},
        {"ADDIT\\X.CT3", "is a symbolic link"}, // a folder on the way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string whole;
        EXPECT_FALSE(platform::open_input_file(c.name, LIMIT));
        EXPECT_NE(platform::last_open_error().find(c.reason), std::string::npos) << platform::last_open_error();
        EXPECT_FALSE(platform::read_whole_file(c.name, LIMIT, whole));
        EXPECT_NE(platform::last_open_error().find(c.reason), std::string::npos) << platform::last_open_error();
        EXPECT_FALSE(platform::open_append_file(c.name));
    }
    EXPECT_TRUE(platform::list_directory("ADDIT").empty());
    EXPECT_EQ(platform::host_path("ADDIT\\NEW"), ""); // through the link
    std::ifstream secret(root_ / "secret.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(secret), {}), "outside");
    if (::geteuid() == 0) { // a device node of its own needs root
        ASSERT_EQ(::mknod((coast / "null.ct3").c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
        EXPECT_FALSE(platform::open_input_file("COAST\\NULL.CT3", LIMIT));
        EXPECT_NE(platform::last_open_error().find("is a character device"), std::string::npos);
    }
}

// A reader's limit holds at open, and while the file grows as it is read: then
// the reading stops one byte past the limit, whatever more the file gets.
TEST_F(DataFiles, FilesOverTheReadersLimitAreRefused) {
    const fs::path huge = root_ / "data" / "coast" / "huge.ct3";
    std::ofstream(huge, std::ios::binary) << std::string(1001, 'x');
    std::string whole = "before";
    EXPECT_FALSE(platform::read_whole_file("COAST\\HUGE.CT3", 1000, whole));
    EXPECT_EQ(whole, "");
    EXPECT_NE(platform::last_open_error().find("huge.ct3: is larger than 1000 bytes"), std::string::npos)
        << platform::last_open_error();
    EXPECT_FALSE(platform::open_input_file("COAST\\HUGE.CT3", 1000));
    EXPECT_TRUE(platform::read_whole_file("COAST\\HUGE.CT3", 1001, whole));
    EXPECT_EQ(whole.size(), 1001u);

    fs::resize_file(huge, (256u << 20) + 1); // sparse: no disk taken
    EXPECT_FALSE(platform::read_whole_file("COAST\\HUGE.CT3", int64_t(256) << 20, whole));
    EXPECT_NE(platform::last_open_error().find("is larger than 256 MB"), std::string::npos);

    std::ofstream(huge, std::ios::binary) << std::string(599, 'x') << "\n";
    auto f = platform::open_input_file("COAST\\HUGE.CT3", 1000);
    ASSERT_TRUE(f);
    char line[80];
    ASSERT_TRUE(f->read_line(line, sizeof line));
    size_t got = std::strlen(line);
    std::ofstream(huge, std::ios::binary | std::ios::app) << std::string(100000, '\n');
    while (f->read_line(line, sizeof line)) got += std::strlen(line);
    EXPECT_EQ(got, 600u);
    EXPECT_TRUE(f->failed());
    EXPECT_FALSE(f->at_end());
    EXPECT_EQ(f->failure(), huge.string() + ": is larger than 1000 bytes, too large to be read");
}

// The bundled charts, read-only: only what the data folder lacks comes from them.
TEST_F(DataFiles, FilesTheDataFolderLacksAreReadFromTheChartFolder) {
    fs::create_directories(root_ / "charts" / "COAST");
    fs::create_directories(root_ / "charts" / "LIGHT");
    fs::create_directories(root_ / "charts" / "GPSLG");
    std::ofstream(root_ / "charts" / "COAST" / "KANTOH.CT3") << "bundled\n";
    std::ofstream(root_ / "charts" / "LIGHT" / "KANTOH.LT3") << "0\n";
    std::ofstream(root_ / "charts" / "COAST" / "PIPE.CT3") << "bundled\n";
    std::ofstream(root_ / "charts" / "GPSLG" / "OLD") << "a log\n";
    ASSERT_EQ(::mkfifo((root_ / "data" / "coast" / "pipe.ct3").c_str(), 0644), 0);
    platform::set_chart_directory((root_ / "charts").string());
    std::string whole;
    EXPECT_TRUE(platform::read_whole_file("COAST\\KANTOH.CT3", LIMIT, whole));
    EXPECT_EQ(whole, "35.00,139.00\r\nlast"); // the data folder's own
    EXPECT_TRUE(platform::read_whole_file("LIGHT\\kantoh.lt3", LIMIT, whole));
    EXPECT_EQ(whole, "0\n");
    // A file the data folder has but that cannot be read is an error, not a reason to look elsewhere.
    EXPECT_FALSE(platform::read_whole_file("COAST\\PIPE.CT3", LIMIT, whole));
    EXPECT_NE(platform::last_open_error().find("is a FIFO"), std::string::npos);
    EXPECT_FALSE(platform::open_input_file("COAST\\NONE.CT3", LIMIT));
    EXPECT_NE(platform::last_open_error().find("data/coast/NONE.CT3 or " + (root_ / "charts").string() + "/COAST/NONE.CT3: No such file"),
              std::string::npos) << platform::last_open_error();
    // Listings and writes are the data folder's alone.
    EXPECT_TRUE(platform::list_directory("GPSLG").empty());
    EXPECT_FALSE(platform::open_append_file("LIGHT\\KANTOH.LT3")); // the data folder has no LIGHT
    auto log = platform::open_append_file("GPSLG\\OLD");
    ASSERT_TRUE(log);
    EXPECT_TRUE(log->write("x\r\n", 3));
    std::ifstream bundled(root_ / "charts" / "GPSLG" / "OLD");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bundled), {}), "a log\n");
}

// What a reading in blocks hands over, joined.
struct JoinedContent final : platform::ContentSink {
    void expect(size_t bytes) override { expected = bytes; }
    void take(std::string_view block) override {
        EXPECT_LE(block.size(), 65536u);
        text.append(block);
        ++blocks;
    }
    size_t expected = 0, blocks = 0;
    std::string text = "not read";
};

// A file is read again unless its version vouches that it is unchanged: a file
// left alone for seconds (the bundled charts of the source tree) is read once; a
// file written just now, whose next change could keep its times, every time.
TEST_F(DataFiles, FilesAreReadAgainOnlyWhenTheyMayHaveChanged) {
    const fs::path bundled = fs::path(ORIKA_SOURCE_DIR) / "data";
    std::ifstream in(bundled / "COAST" / "KANTOH.CT3", std::ios::binary);
    const std::string chart((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(chart.size(), 3u * 65536);
    platform::set_chart_directory(bundled.string());
    std::filesystem::remove(root_ / "data" / "coast" / "kantoh.ct3");
    platform::FileVersion version;
    auto read = [&](JoinedContent& content) {
        content.text.clear();
        return platform::read_file_if_changed("COAST\\KANTOH.CT3", LIMIT, version, content);
    };
    JoinedContent first, second, third, fourth;
    ASSERT_EQ(read(first), platform::WholeFileRead::read);
    EXPECT_TRUE(first.text == chart);
    EXPECT_EQ(first.expected, chart.size());
    EXPECT_GT(first.blocks, 3u);
    second.text = "kept";
    EXPECT_EQ(platform::read_file_if_changed("COAST\\KANTOH.CT3", LIMIT, version, second), platform::WholeFileRead::unchanged);
    EXPECT_EQ(second.text, "kept");

    // The data folder's own file of that name comes first: another file.
    std::ofstream(root_ / "data" / "coast" / "kantoh.ct3", std::ios::binary) << "35.00,139.00\n";
    EXPECT_EQ(read(third), platform::WholeFileRead::read);
    EXPECT_EQ(third.text, "35.00,139.00\n");
    // Rewritten at once with as many bytes: its times may not tell, so it is read again.
    std::ofstream(root_ / "data" / "coast" / "kantoh.ct3", std::ios::binary) << "35.00,139.99\n";
    EXPECT_EQ(read(fourth), platform::WholeFileRead::read);
    EXPECT_EQ(fourth.text, "35.00,139.99\n");
    // Past the limit it is refused as a whole-file reading refuses it, never held as read.
    JoinedContent fifth;
    EXPECT_EQ(platform::read_file_if_changed("COAST\\KANTOH.CT3", 12, version, fifth), platform::WholeFileRead::cannot_open);
    EXPECT_NE(platform::last_open_error().find("kantoh.ct3: is larger than 12 bytes"), std::string::npos)
        << platform::last_open_error();
    EXPECT_EQ(version, platform::FileVersion{});

    fs::remove(root_ / "data" / "coast" / "kantoh.ct3");
    platform::set_chart_directory("");
    EXPECT_EQ(read(fourth), platform::WholeFileRead::cannot_open);
    EXPECT_NE(platform::last_open_error().find("No such file"), std::string::npos) << platform::last_open_error();
}

TEST_F(DataFiles, AppendedRecordsAccumulate) {
    {
        auto out = platform::open_append_file("GPSLG\\981005");
        ASSERT_TRUE(out);
        EXPECT_TRUE(out->write("a\r\n", 3));
    }
    auto again = platform::open_append_file("gpslg\\981005");
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->ends_within_line());
    EXPECT_EQ(platform::host_path("gpslg\\981005"), (root_ / "data" / "GPSLG" / "981005").string());
    EXPECT_EQ(platform::host_path("gpslg\\NEW"), (root_ / "data" / "GPSLG" / "NEW").string());
    EXPECT_TRUE(again->write("b\r\n", 3));
    std::ifstream in(root_ / "data" / "GPSLG" / "981005", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(all, "a\r\nb\r\n");
    // A file whose last line was cut off says so, until a line end is written.
    std::ofstream(root_ / "data" / "GPSLG" / "CUT", std::ios::binary) << "a\r\n12:0";
    auto cut = platform::open_append_file("GPSLG\\CUT");
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->ends_within_line());
    EXPECT_TRUE(cut->write("\r\n", 2));
    EXPECT_FALSE(cut->ends_within_line());
}

TEST_F(DataFiles, DirectoryListingsAreSortedAndEmptyWhenMissing) {
    std::ofstream(root_ / "data" / "GPSLG" / "b1");
    std::ofstream(root_ / "data" / "GPSLG" / "a2");
    EXPECT_EQ(platform::list_directory("GPSLG\\"), (std::vector<std::string>{"a2", "b1"}));
    EXPECT_TRUE(platform::list_directory("ADDIT").empty());
}

} // namespace
