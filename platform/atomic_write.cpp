/*
 * Builds the new content under a temporary name in the same folder, where a rename can replace the
 * target in one step. Until that rename the target is untouched, and a failure on the way removes
 * the temporary file and reports errno in words.
 */
#include "platform/atomic_write.h"

#include "platform/descriptor_write.h"
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// A new file beside name that nobody else has, or empty.
UniqueFd create_temporary(int folder, const std::string& name, std::string& temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned random = 0;
        if (::getrandom(&random, sizeof random, 0) != sizeof random) random = unsigned(::getpid()) * 7919u + unsigned(attempt);
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".tmp-%08x", random);
        temp = name + suffix;
        UniqueFd fd(::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
        // Only a taken name is worth another try; any other error ends the loop with errno intact
        // for the caller's reason.
        if (fd || errno != EEXIST) return fd;
    }
    return {};
}

} // namespace

bool write_file_atomically_at(int folder, const std::string& name, const std::string& content, std::string& reason) {
    std::string temp;
    UniqueFd fd = create_temporary(folder, name, temp);
    if (!fd) {
        reason = std::strerror(errno);
        return false;
    }
    // Synced before the rename, or a power cut could leave the new name on incomplete content.
    bool ok = write_fully(fd.get(), content.data(), content.size()) && ::fsync(fd.get()) == 0;
    // Closed even after a failed write, hence the order of the operands.
    ok = ::close(fd.release()) == 0 && ok;
    ok = ok && ::renameat(folder, temp.c_str(), folder, name.c_str()) == 0;
    if (!ok) {
        // Taken before unlinkat, which may change errno.
        reason = std::strerror(errno);
        ::unlinkat(folder, temp.c_str(), 0);
        return false;
    }
    ::fsync(folder); // the new name itself
    return true;
}

} // namespace platform
