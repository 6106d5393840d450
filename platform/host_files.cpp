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

std::string reason_of(const std::string& path) { return path + ": " + std::strerror(errno); }

} // namespace

bool read_host_file(const std::string& path, std::string& content, std::string& error) {
    std::string reason;
    UniqueFd fd = open_regular_file(AT_FDCWD, path, O_RDONLY, true, MAX_READ_FILE_BYTES, reason);
    if (!fd) {
        error = path + ": " + reason;
        return false;
    }
    content.clear();
    bool ok = read_to_end(fd.get(), content);
    if (!ok) error = reason_of(path);
    return ok;
}

bool write_host_file_atomically(const std::string& path, const std::string& content, std::string& error) {
    std::string temp = path + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = reason_of(path);
        return false;
    }
    bool ok = ::fchmod(fd, 0644) == 0 && write_fully(fd, content.data(), content.size()) && ::fsync(fd) == 0;
    if (!ok) error = reason_of(path);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = reason_of(path);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = reason_of(path);
    }
    if (!ok) ::unlink(temp.c_str());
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
        error = reason_of(path);
        return false;
    }
    seconds = int64_t(st.st_mtime);
    return true;
}

} // namespace platform
