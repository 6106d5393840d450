/*
 * Pushes a buffer out through as many partial writes as it takes and syncs a descriptor's data,
 * each by way of a replaceable seam that falls back to the system call.
 */
#include "platform/descriptor_write.h"

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/disk_seam.h"

namespace platform {
namespace {

DiskSeam& seam() {
    static DiskSeam s;
    return s;
}

} // namespace

void set_disk_seam(DiskSeam s) { seam() = std::move(s); }

bool write_fully(int fd, const char* bytes, size_t count) {
    const DiskSeam& s = seam();
    while (count > 0) {
        ssize_t w = s.write ? s.write(fd, bytes, count) : ::write(fd, bytes, count);
        if (w < 0 && errno == EINTR) continue;
        // Zero bytes written counts as a failure, since retrying could loop forever.
        if (w <= 0) return false;
        bytes += w;
        count -= size_t(w);
    }
    return true;
}

bool sync_written_data(int fd) {
    const DiskSeam& s = seam();
    return (s.sync_data ? s.sync_data(fd) : ::fdatasync(fd)) == 0;
}

} // namespace platform
