/*
 * Checks that a file on disk reaches a callback in pieces no larger than HOST_FILE_PIECE_BYTES,
 * that reading stops at the size the file had when opened, and that a missing path, a folder and a
 * FIFO are refused with a reason. The fixture makes a temporary folder before a test and removes
 * it afterwards, and write() puts known bytes there. The callbacks join the pieces again, so that
 * the result can be compared with what was written.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host_file_pieces.h"

namespace {

namespace fs = std::filesystem;
using platform::HOST_FILE_PIECE_BYTES;
using platform::read_host_file_in_pieces;

class HostFilePieces : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("orika-pieces-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& name, const std::string& content) {
        fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Two and a half pieces, every byte value among them.
    static std::string content() {
        std::string text(HOST_FILE_PIECE_BYTES * 5 / 2, '\0');
        // The i / 251 term keeps the pattern from repeating every 256 bytes: i = 0 gives 0, while
        // i = 256 gives 1792 + 1, which is 1 as a byte.
        for (size_t i = 0; i < text.size(); ++i) text[i] = char(i * 7 + i / 251);
        return text;
    }

    fs::path dir_;
};

TEST_F(HostFilePieces, TheWholeFileInPiecesOfAtMostTheirSize) {
    for (const std::string& text : {content(), std::string()}) {
        fs::path path = write("capture.log", text);
        std::string read, error;
        size_t pieces = 0, largest = 0;
        auto take = [&](std::string_view piece) {
            read += piece;
            largest = std::max(largest, piece.size());
            ++pieces;
        };
        ASSERT_TRUE(read_host_file_in_pieces(path, take, error)) << error;
        EXPECT_EQ(read, text);
        EXPECT_EQ(largest, text.empty() ? 0 : HOST_FILE_PIECE_BYTES);
        // Two full pieces and a half one make three; an empty file succeeds without a call.
        EXPECT_EQ(pieces, text.empty() ? 0u : 3u);
    }
}

TEST_F(HostFilePieces, AFileThatGrowsWhileReadEndsAtItsSizeWhenOpened) {
    fs::path path = write("growing.log", content());
    std::ofstream writer(path, std::ios::binary | std::ios::app);
    std::string read, error;
    auto take = [&](std::string_view piece) {
        read += piece;
        // A call adds two pieces for the one taken, so a reader heading for the current end of the
        // file would not catch up.
        writer << std::string(2 * HOST_FILE_PIECE_BYTES, 'x') << std::flush; // faster than it is read
    };
    ASSERT_TRUE(read_host_file_in_pieces(path, take, error)) << error;
    EXPECT_EQ(read, content());
}

TEST_F(HostFilePieces, OnlyARegularFileThatExists) {
    fs::create_directory(dir_ / "folder");
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0); // no writer: opening it plainly would wait
    struct Case {
        const char* name;
        const char* reason;
    } cases[] = {{"missing", "No such file or directory"}, {"folder", "is a directory"}, {"fifo", "is a FIFO"}};
    for (const Case& c : cases) {
        std::string path = (dir_ / c.name).string(), error;
        bool called = false;
        EXPECT_FALSE(read_host_file_in_pieces(path, [&](std::string_view) { called = true; }, error)) << c.name;
        EXPECT_EQ(error, path + ": " + c.reason);
        EXPECT_FALSE(called);
    }
}

} // namespace
