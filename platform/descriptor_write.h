#pragma once
// Internal to the platform: the whole of a buffer written to a file descriptor,
// and what was written made to reach the disk.
#include <cstddef>

namespace platform {

// Writes every byte, going on after interruptions; false on an error.
bool write_fully(int fd, const char* bytes, size_t count);

// What was written to fd is on the disk (its data, and its size when that grew)
// when this returns true.
bool sync_written_data(int fd);

} // namespace platform
