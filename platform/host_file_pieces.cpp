/*
 * Reads a regular file through one reused heap buffer, as far as the size fstat gave after
 * opening.
 */
#include "platform/host_file_pieces.h"

#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace platform {

bool read_host_file_in_pieces(const std::string& path, const std::function<void(std::string_view)>& take,
                              std::string& error) {
    std::string why;
    UniqueFd fd = open_regular_file(AT_FDCWD, path, O_RDONLY, true, 0, why);
    struct stat st;
    if (!fd || ::fstat(fd.get(), &st) != 0) {
        error = path + ": " + (fd ? std::strerror(errno) : why);
        return false;
    }
    auto piece = std::make_unique<char[]>(HOST_FILE_PIECE_BYTES);
    // With full reads, 150000 bytes come as 65536, 65536 and 18928. An empty file succeeds without
    // a call of take.
    for (auto left = size_t(st.st_size); left > 0;) {
        ssize_t got = ::read(fd.get(), piece.get(), std::min(left, HOST_FILE_PIECE_BYTES));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = path + ": " + std::strerror(errno);
            return false;
        }
        if (got == 0) break; // cut shorter meanwhile
        left -= size_t(got);
        // The view points into the buffer that the next read overwrites, so take must copy what it
        // wants to keep.
        take(std::string_view(piece.get(), size_t(got)));
    }
    return true;
}

} // namespace platform
