#pragma once
// Files named by the user on the command line, with host paths (not the DOS
// names of the data folder): for tools such as the GPX export.
#include <cstdint>
#include <string>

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
bool write_host_file_atomically(const std::string& path, const std::string& content, std::string& error);

// A new file, written as above but linked into place only when no file of that
// name exists (false, "exists already", when one does), with its last change set
// to modified_seconds (since 1970) unless that is negative.
bool create_host_file_atomically(const std::string& path, const std::string& content, int64_t modified_seconds,
                                 std::string& error);

// Whether both paths lead to one existing file (links and relative paths included).
bool same_host_file(const std::string& a, const std::string& b);

// Seconds since 1970 of the file's last change.
bool host_file_modification_time(const std::string& path, int64_t& seconds, std::string& error);

} // namespace platform
