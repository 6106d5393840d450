#pragma once
// Internal to the platform: opening only regular files, and never waiting in
// open() for a FIFO's writer or a device.
#include <cstdint>
#include <string>

namespace platform {

// A descriptor that closes itself.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release();

private:
    int fd_ = -1;
};

// Opens name in folder (a descriptor, or AT_FDCWD for a path) with the flags
// given, O_NONBLOCK and O_CLOEXEC added, and keeps it only when it is a regular
// file, and one of at most max_bytes when that is not 0. follow_links false
// refuses a symbolic link as the last part. On failure the result is empty and
// reason says why in plain words; missing is set when the file does not exist
// (and O_CREAT was not given).
UniqueFd open_regular_file(int folder, const std::string& name, int flags, bool follow_links, int64_t max_bytes,
                           std::string& reason, bool* missing = nullptr);

// Words for a file type that is not a regular file ("a FIFO", "a directory" ...).
std::string file_type_words(unsigned mode);

// Why a file of more than max_bytes is refused ("is larger than 64 MB, ...").
std::string too_large_words(int64_t max_bytes);

} // namespace platform
