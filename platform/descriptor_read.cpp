#include "platform/descriptor_read.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

bool read_to_end(int fd, std::string& content) {
    constexpr size_t READ_BLOCK = 65536;
    // Room for the whole file and one byte more, so that the read that meets the
    // end needs no second buffer (the file may still grow meanwhile).
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) content.reserve(content.size() + size_t(st.st_size) + 1);
    for (;;) {
        const size_t length = content.size();
        const size_t room = length < content.capacity() ? content.capacity() - length : READ_BLOCK;
        content.resize(length + room);
        ssize_t got = ::read(fd, content.data() + length, room);
        content.resize(length + size_t(std::max<ssize_t>(got, 0)));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return got == 0;
    }
}

} // namespace platform
