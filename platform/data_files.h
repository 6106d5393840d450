#pragma once
// The program's files, named the DOS way ("COAST\KANTOH.CT3") below the data
// directory. Each part of a name is found case-insensitively; a name that would
// lead outside the data directory is refused.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

void set_data_directory(const std::string& dir);
const std::string& data_directory();

// A file read as the C library's fgets reads it, through a buffer of its own.
class InputFile {
public:
    virtual ~InputFile() = default;
    // Reads up to size - 1 bytes, stopping after a line feed, and NUL-terminates.
    // False when nothing could be read (end of file or error).
    virtual bool read_line(char* buf, int size) = 0;
    // The end of the file was met by a read.
    virtual bool at_end() const = 0;
    virtual bool failed() const = 0;
};

// A file appended to; every write reaches the disk before it returns true.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    virtual bool write(const char* bytes, size_t count) = 0;
};

std::unique_ptr<InputFile> open_input_file(std::string_view dos_path);
// The whole file at once, for readers that split the work. A read error ends the
// content where it happened, as it ends a line-by-line reading. False, with
// nothing read, when the file cannot be opened (for the reasons and with the
// message of open_input_file).
bool read_whole_file(std::string_view dos_path, std::string& content);
std::unique_ptr<OutputFile> open_append_file(std::string_view dos_path);

// Names in a directory of the data folder (without "." and ".."), sorted by name
// so that every listing is the same; empty when the directory does not exist.
std::vector<std::string> list_directory(std::string_view dos_dir);

// Where a DOS name leads on this machine, for messages; empty when it is refused.
std::string host_path(std::string_view dos_path);
// Why the last open failed, in plain words.
std::string last_open_error();

} // namespace platform
