#pragma once
// Internal to the platform: a file descriptor's content read into memory, never
// more of it than the caller's limit, however the file changes meanwhile.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// The reads of one file, which together take at most max_bytes + 1 bytes: the
// byte past the limit shows that the file is too large (it was so when opened,
// or it grew while it was read), and nothing more is asked for.
class LimitedReader {
public:
    LimitedReader(int fd, int64_t max_bytes) : fd_(fd), left_(max_bytes + 1) {}
    // One read of up to size bytes, again after an interruption: the count, 0 at
    // the end of the file or past the limit, -1 on a read error (errno says which).
    ssize_t read(char* buffer, size_t size);
    bool too_large() const { return left_ == 0; }

private:
    int fd_;
    int64_t left_;
};

enum class ReadOutcome { whole, too_large, failed };

// Appends the rest of the file, up to max_bytes of it. On too_large one byte past
// the limit has been read; on failed the content ends where the error happened.
ReadOutcome read_to_end(int fd, int64_t max_bytes, std::string& content);

} // namespace platform
