#include "platform/descriptor_read.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

ssize_t LimitedReader::read(char* buffer, size_t size) {
    size_t room = size_t(std::min<int64_t>(int64_t(size), left_));
    if (room == 0) return 0;
    ssize_t got;
    do got = ::read(fd_, buffer, room);
    while (got < 0 && errno == EINTR);
    if (got > 0) left_ -= got;
    return got;
}

ReadOutcome read_to_end(int fd, int64_t max_bytes, std::string& content) {
    constexpr size_t READ_BLOCK = 65536;
    // Room for the whole file and one byte more, so that the read that meets the
    // end needs no second buffer (the file may still grow meanwhile).
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        content.reserve(content.size() + size_t(std::min<int64_t>(st.st_size, max_bytes)) + 1);
    LimitedReader reader(fd, max_bytes);
    for (;;) {
        const size_t length = content.size();
        const size_t room = length < content.capacity() ? content.capacity() - length : READ_BLOCK;
        content.resize(length + room);
        ssize_t got = reader.read(content.data() + length, room);
        content.resize(length + size_t(std::max<ssize_t>(got, 0)));
        if (got < 0) return ReadOutcome::failed;
        if (got == 0) return reader.too_large() ? ReadOutcome::too_large : ReadOutcome::whole;
    }
}

} // namespace platform
