#pragma once
// For tests: a stand-in for the disk under the platform's writers (track logs,
// imported logs, routes, exports), to see each write and data sync or to fail
// one as a full or broken disk does. Only tests set one.
#include <sys/types.h>

#include <cstddef>
#include <functional>

namespace platform {

struct DiskSeam {
    // In place of write(2): the bytes written, or -1 with errno set. Empty: write(2).
    std::function<ssize_t(int fd, const char* bytes, size_t count)> write;
    // In place of fdatasync(2): 0, or -1 with errno set. Empty: fdatasync(2).
    std::function<int(int fd)> sync_data;
};

// Empty functions put the real calls back (as reset_for_test does).
void set_disk_seam(DiskSeam seam);

} // namespace platform
