/*
 * Opens a file by checking its type twice: by name before the open, and on the descriptor after
 * it. The first check refuses devices and FIFOs unopened; the second catches a name that came to
 * mean something else in between. The descriptor sits in an owner that closes it on destruction,
 * so a refusal after the open can simply return.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    // Without this test a move onto itself would close the descriptor and keep its number.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
}

int UniqueFd::release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

std::string file_type_words(unsigned mode) {
    switch (mode & S_IFMT) {
    case S_IFDIR: return "a directory";
    case S_IFIFO: return "a FIFO";
    case S_IFCHR: return "a character device";
    case S_IFBLK: return "a block device";
    case S_IFSOCK: return "a socket";
    case S_IFLNK: return "a symbolic link, which is not followed";
    default: return "not a regular file";
    }
}

std::string too_large_words(int64_t max_bytes) {
    constexpr int64_t MB = int64_t(1) << 20;
    // 64 << 20 gives "64 MB"; 1500000, no whole multiple, gives "1500000 bytes".
    std::string size =
        max_bytes % MB == 0 ? std::to_string(max_bytes / MB) + " MB" : std::to_string(max_bytes) + " bytes";
    return "is larger than " + size + ", too large to be read";
}

UniqueFd open_regular_file(int folder, const std::string& name, int flags, bool follow_links, int64_t max_bytes,
                           std::string& reason, bool* missing) {
    if (missing) *missing = false;
    // Looked at before it is opened: opening a serial device alone can change its lines.
    struct stat st;
    int look = follow_links ? 0 : AT_SYMLINK_NOFOLLOW;
    // With O_CREAT a name that does not exist is no failure: it falls through to the open, which
    // creates it.
    if (::fstatat(folder, name.c_str(), &st, look) == 0) {
        if (!S_ISREG(st.st_mode)) {
            reason = "is " + file_type_words(st.st_mode);
            return {};
        }
    } else if (errno != ENOENT || !(flags & O_CREAT)) {
        if (missing) *missing = errno == ENOENT;
        reason = std::strerror(errno);
        return {};
    }
    // O_NONBLOCK: whatever took its place meanwhile, open() returns at once.
    int extra = O_NONBLOCK | O_CLOEXEC | (follow_links ? 0 : O_NOFOLLOW);
    UniqueFd fd(::openat(folder, name.c_str(), flags | extra, 0644));
    if (!fd) {
        if (missing) *missing = errno == ENOENT;
        // O_NOFOLLOW makes the open fail with ELOOP when a link has taken the name since the look
        // above.
        reason = errno == ELOOP && !follow_links ? "is " + file_type_words(S_IFLNK) : std::strerror(errno);
        return {};
    }
    if (::fstat(fd.get(), &st) != 0) {
        reason = std::strerror(errno);
        return {};
    }
    if (!S_ISREG(st.st_mode)) {
        reason = "is " + file_type_words(st.st_mode);
        return {};
    }
    // A file of exactly max_bytes still passes.
    if (max_bytes > 0 && st.st_size > max_bytes) {
        reason = too_large_words(max_bytes);
        return {};
    }
    return fd;
}

} // namespace platform
