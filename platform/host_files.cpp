#include "platform/host_files.h"

#include "platform/descriptor_read.h"
#include "platform/descriptor_write.h"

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

bool read_host_file(const std::string& path, std::string& content, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = reason(path);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        error = path + ": is a directory";
        return false;
    }
    content.clear();
    bool ok = read_to_end(fd, content);
    if (!ok) error = reason(path);
    ::close(fd);
    return ok;
}

bool write_host_file_atomically(const std::string& path, const std::string& content, std::string& error) {
    std::string temp = path + ".tmp-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = reason(path);
        return false;
    }
    bool ok = ::fchmod(fd, 0644) == 0 && write_fully(fd, content.data(), content.size()) && ::fsync(fd) == 0;
    if (!ok) error = reason(path);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = reason(path);
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = reason(path);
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
        error = reason(path);
        return false;
    }
    seconds = int64_t(st.st_mtime);
    return true;
}

} // namespace platform
