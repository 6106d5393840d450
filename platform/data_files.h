#pragma once
// The program's files, named the DOS way ("COAST\KANTOH.CT3") below the data
// folder. Each part of a name is found case-insensitively; a name that would
// lead outside the folder is refused, no symbolic link is followed, and only
// regular files are opened (never a FIFO or a device, and never waiting in
// open). A file to read that the data folder lacks is looked up in the chart
// folder, when there is one; files are written only into the data folder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

void set_data_directory(const std::string& dir);
// The bundled charts, read-only; empty: none.
void set_chart_directory(const std::string& dir);

// A file read as the C library's fgets reads it, through a buffer of its own,
// and never past the limit it was opened with.
class InputFile {
public:
    virtual ~InputFile() = default;
    // Reads up to size - 1 bytes, stopping after a line feed, and NUL-terminates.
    // False when nothing could be read (end of file, error, limit).
    virtual bool read_line(char* buf, int size) = 0;
    // The end of the file was met by a read.
    virtual bool at_end() const = 0;
    // A read failed, or the file grew past its limit: nothing more is read.
    virtual bool failed() const = 0;
    // Why, in plain words naming the file on this machine; empty when it has not failed.
    virtual std::string failure() const = 0;
};

// A file appended to. Every write reaches the disk whole before it returns
// true; one that fails (a full disk) is taken back, so the file always ends
// where the last whole write ended.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    virtual bool write(const char* bytes, size_t count) = 0;
    // Whether the file ends inside a line (its last byte is no line feed), as a
    // power cut during an earlier run can leave it: a write would continue that line.
    virtual bool ends_within_line() const = 0;
};

// Each reader gives the most its kind of file may hold (max_bytes): a larger
// file is refused, and so is one that grows past it while it is read, after at
// most one byte more than that.

// Null when the file cannot be opened or is larger than max_bytes, with the
// reason in last_open_error.
std::unique_ptr<InputFile> open_input_file(std::string_view dos_path, int64_t max_bytes);
// The whole file at once, for readers that split the work. A read error ends the
// content where it happened, as it ends a line-by-line reading. False, with
// nothing read and the reason in last_open_error, when the file cannot be opened
// or holds more than max_bytes.
bool read_whole_file(std::string_view dos_path, int64_t max_bytes, std::string& content);

// What tells one content of a file from another without reading it: the file
// itself (device and inode), its size, its modification and change times. The
// empty version is no file's.
struct FileVersion {
    uint64_t device = 0, inode = 0;
    int64_t size = -1, modified_ns = 0, changed_ns = 0;
    bool operator==(const FileVersion&) const = default;
};

enum class WholeFileRead { cannot_open, unchanged, read };

// What takes a file's content as it is read, so that a large file is parsed
// while it is in the cache rather than first held whole.
class ContentSink {
public:
    virtual ~ContentSink() = default;
    // Once, before the first block: the file's size at the opening.
    virtual void expect(size_t bytes) = 0;
    // The next block of the content, in file order (at most 64 KB).
    virtual void take(std::string_view block) = 0;
};

// The whole file into sink, unless it is still at version: then nothing is
// read. A file that cannot be opened or holds more than max_bytes fails as in
// read_whole_file (what the sink has taken is then to be dropped); a read error
// ends the content where it happened. After a reading, version is the file's;
// it is left empty, so that the next call reads again, when it cannot vouch for
// the content: a read error cut the content short, or the file changed so
// lately that a change to come could keep its times (file systems round them,
// FAT to 2 s).
WholeFileRead read_file_if_changed(std::string_view dos_path, int64_t max_bytes, FileVersion& version, ContentSink& sink);
// Created when missing, in the data folder.
std::unique_ptr<OutputFile> open_append_file(std::string_view dos_path);

// Names in a directory of the data folder (without "." and ".."), sorted by name
// so that every listing is the same; empty when the directory does not exist.
std::vector<std::string> list_directory(std::string_view dos_dir);

// Removes what a program killed while writing left in a folder of the data
// folder: temporary files of the writers' own naming (".NAME.tmp-XXXXXX"),
// regular files only, that nothing has changed for a day by now_seconds.
void remove_stale_temporary_files(std::string_view dos_dir, int64_t now_seconds);

// Makes a folder directly in the data folder ("ROUTE") unless it is there; false
// with the reason in error when it cannot be made.
bool make_data_folder(std::string_view dos_dir, std::string& error);

// Where a DOS name leads in the data folder on this machine, the last part in
// the folder's spelling when it is there in another case; empty when the name
// is refused (it leads outside, or through a link or what is no folder).
std::string host_path(std::string_view dos_path);

// Why the last open failed, in plain words, naming the file on this machine.
std::string last_open_error();

} // namespace platform
