#include "platform/host_files.h"

#include "platform/atomic_write.h"
#include "platform/descriptor_read.h"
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
    size_t slash = path.find_last_of('/');
    std::string folder_path = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    UniqueFd folder(::open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::string reason;
    if (!folder) reason = std::strerror(errno);
    else if (name.empty()) reason = std::strerror(EISDIR);
    else if (write_file_atomically_at(folder.get(), name, content, reason)) return true;
    error = path + ": " + reason;
    return false;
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
