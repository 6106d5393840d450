#pragma once
// Files named by the user on the command line, with host paths (not the DOS
// names of the data folder): for tools such as the GPX export.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// What no file that orika reads whole comes near.
constexpr int64_t MAX_HOST_FILE_BYTES = int64_t(256) << 20;

// The whole file; false with the reason in plain words. Only a regular file is
// read (never a FIFO or a device), and only one of at most max_bytes: a larger
// one, or one that grows past it while it is read, is refused after at most one
// byte more.
bool read_host_file(const std::string& path, std::string& content, std::string& error,
                    int64_t max_bytes = MAX_HOST_FILE_BYTES);

// Writes the file through a temporary file beside it, synced and then renamed
// over the old one, so a reader sees either the old file or the whole new one.
// SIGTERM, SIGINT and SIGHUP are held meanwhile: one that comes stops the
// writing, the temporary file is removed, and then the signal takes its course.
bool write_host_file_atomically(const std::string& path, const std::string& content, std::string& error);

struct NewHostFile {
    std::string path;
    std::string content;
    int64_t modified_seconds = -1; // the last change to give it (since 1970); negative: now
};

// New files, each written as above but linked into place only when no file of
// its name exists: every one of them or, when one cannot be written or its name
// is taken ("exists already"), none. A signal stops them as above, and none is
// left.
bool create_host_files_atomically(const std::vector<NewHostFile>& files, std::string& error);
bool create_host_file_atomically(const std::string& path, const std::string& content, int64_t modified_seconds,
                                 std::string& error);

// Whether both paths lead to one existing file (links and relative paths included).
bool same_host_file(const std::string& a, const std::string& b);

// Seconds since 1970 of the file's last change.
bool host_file_modification_time(const std::string& path, int64_t& seconds, std::string& error);

} // namespace platform
