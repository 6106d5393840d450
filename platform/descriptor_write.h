#pragma once
// Internal to the platform: the whole of a buffer written to a file descriptor.
#include <cstddef>

namespace platform {

// Writes every byte, going on after interruptions; false on an error.
bool write_fully(int fd, const char* bytes, size_t count);

} // namespace platform
