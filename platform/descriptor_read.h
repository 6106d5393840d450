#pragma once
// Internal to the platform: the rest of a file descriptor's content read into memory.
#include <string>

namespace platform {

// Appends everything up to the end of the file, going on after interruptions.
// False on a read error; content then ends where the error happened.
bool read_to_end(int fd, std::string& content);

} // namespace platform
