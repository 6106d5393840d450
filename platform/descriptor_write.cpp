#include "platform/descriptor_write.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

bool write_fully(int fd, const char* bytes, size_t count) {
    while (count > 0) {
        ssize_t w = ::write(fd, bytes, count);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        bytes += w;
        count -= size_t(w);
    }
    return true;
}

} // namespace platform
