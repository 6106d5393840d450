#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/data_files.h"

namespace {

namespace fs = std::filesystem;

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
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_F(DataFiles, DosNamesAreFoundWhateverTheirCase) {
    auto f = platform::open_input_file("COAST\\KANTOH.CT3");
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
    EXPECT_TRUE(platform::read_whole_file("COAST\\KANTOH.CT3", whole));
    EXPECT_EQ(whole, "35.00,139.00\r\nlast");
}

TEST_F(DataFiles, WholeFilesComeBackByteForByte) {
    std::string big;
    for (int i = 0; big.size() < 300000; ++i) big += std::to_string(i * 7919) + (i % 5 ? std::string(",\r\n") : std::string("\0\n", 2));
    for (const std::string& content : {std::string(), std::string("\n"), big}) {
        std::ofstream(root_ / "data" / "coast" / "whole.ct3", std::ios::binary) << content;
        std::string whole = "what was there before";
        EXPECT_TRUE(platform::read_whole_file("COAST\\WHOLE.CT3", whole));
        EXPECT_TRUE(whole == content) << content.size() << " bytes, " << whole.size() << " read";
    }
}

TEST_F(DataFiles, LongLinesComeInPiecesLikeFgets) {
    std::ofstream(root_ / "data" / "coast" / "long.ct3", std::ios::binary) << std::string(10, 'a') << "\n";
    auto f = platform::open_input_file("COAST\\LONG.CT3");
    ASSERT_TRUE(f);
    char buf[5];
    std::vector<std::string> pieces;
    while (f->read_line(buf, sizeof buf)) pieces.push_back(buf);
    EXPECT_EQ(pieces, (std::vector<std::string>{"aaaa", "aaaa", "aa\n"}));
}

TEST_F(DataFiles, NamesLeadingOutsideAreRefused) {
    for (const char* name : {"..\\secret.txt", "COAST\\..\\..\\secret.txt", "/etc/passwd", "COAST/../x"}) {
        EXPECT_FALSE(platform::open_input_file(name)) << name;
        EXPECT_FALSE(platform::open_append_file(name)) << name;
        std::string whole;
        EXPECT_FALSE(platform::read_whole_file(name, whole)) << name;
    }
    EXPECT_EQ(platform::host_path("..\\secret.txt"), "");
    EXPECT_NE(platform::last_open_error().find("outside the data directory"), std::string::npos);
}

TEST_F(DataFiles, MissingFilesSayWhy) {
    EXPECT_FALSE(platform::open_input_file("LIGHT\\KANTOH.LT3"));
    EXPECT_NE(platform::last_open_error().find("No such file"), std::string::npos);
    EXPECT_FALSE(platform::open_input_file("COAST")); // a directory is not a file to read
    std::string whole;
    EXPECT_FALSE(platform::read_whole_file("LIGHT\\KANTOH.LT3", whole));
    EXPECT_NE(platform::last_open_error().find("No such file"), std::string::npos);
    EXPECT_FALSE(platform::read_whole_file("COAST", whole));
    EXPECT_NE(platform::last_open_error().find("Is a directory"), std::string::npos);
}

TEST_F(DataFiles, AppendedRecordsAccumulate) {
    {
        auto out = platform::open_append_file("GPSLG\\981005");
        ASSERT_TRUE(out);
        EXPECT_TRUE(out->write("a\r\n", 3));
    }
    auto again = platform::open_append_file("gpslg\\981005");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->write("b\r\n", 3));
    std::ifstream in(root_ / "data" / "GPSLG" / "981005", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(all, "a\r\nb\r\n");
}

TEST_F(DataFiles, DirectoryListingsAreSortedAndEmptyWhenMissing) {
    std::ofstream(root_ / "data" / "GPSLG" / "b1");
    std::ofstream(root_ / "data" / "GPSLG" / "a2");
    EXPECT_EQ(platform::list_directory("GPSLG\\"), (std::vector<std::string>{"a2", "b1"}));
    EXPECT_TRUE(platform::list_directory("ADDIT").empty());
}

} // namespace
