#include "platform/host_files.h"

#include "platform/descriptor_read.h"
#include "platform/descriptor_write.h"
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

std::string reason(const std::string& path) { return path + ": " + std::strerror(errno); }

} // namespace

bool read_host_file(const std::string& path, std::string& content, std::string& error, int64_t max_bytes) {
    std::string why;
    UniqueFd fd = open_regular_file(AT_FDCWD, path, O_RDONLY, true, max_bytes, why);
    if (!fd) {
        error = path + ": " + why;
        return false;
    }
    content.clear();
    switch (read_to_end(fd.get(), max_bytes, content)) {
    case ReadOutcome::whole: return true;
    case ReadOutcome::too_large: error = path + ": " + too_large_words(max_bytes); break;
    case ReadOutcome::failed: error = reason(path); break;
    }
    content.clear();
    return false;
}

namespace {

// The content in a new temporary file beside path, synced; its name in temp. The
// name starts with a dot, so that no listing of logs shows one a crash left behind.
bool write_temporary(const std::string& path, const std::string& content, int64_t modified_seconds,
                     std::string& temp, std::string& error) {
    size_t name_at = path.find_last_of('/') + 1; // 0 without a folder
    temp = path.substr(0, name_at) + "." + path.substr(name_at) + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = reason(path);
        return false;
    }
    timespec times[2] = {{0, UTIME_OMIT}, {time_t(modified_seconds), 0}};
    bool ok = ::fchmod(fd, 0644) == 0 && write_fully(fd, content.data(), content.size()) &&
              (modified_seconds < 0 || ::futimens(fd, times) == 0) && ::fsync(fd) == 0;
    if (!ok) error = reason(path);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = reason(path);
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

} // namespace

bool write_host_file_atomically(const std::string& path, const std::string& content, std::string& error) {
    std::string temp;
    if (!write_temporary(path, content, -1, temp, error)) return false;
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = reason(path);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool create_host_file_atomically(const std::string& path, const std::string& content, int64_t modified_seconds,
                                 std::string& error) {
    std::string temp;
    if (!write_temporary(path, content, modified_seconds, temp, error)) return false;
    // A link, unlike a rename, fails when the name exists: nothing is ever replaced.
    bool ok = ::link(temp.c_str(), path.c_str()) == 0;
    if (!ok) error = errno == EEXIST ? path + ": exists already" : reason(path);
    ::unlink(temp.c_str());
    if (ok) {
        // The new name itself must survive a power cut.
        size_t slash = path.find_last_of('/');
        std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return ok;
}

bool same_host_file(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool host_file_modification_time(const std::string& path, int64_t& seconds, std::string& error) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        error = reason(path);
        return false;
    }
    seconds = int64_t(st.st_mtime);
    return true;
}

} // namespace platform
