#pragma once
// A file named on the command line read from start to end a piece at a time, for
// a file read once whatever its size (a capture to decode): the memory it takes
// is one piece, not the file.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

constexpr size_t HOST_FILE_PIECE_BYTES = size_t(1) << 16;

// Gives take each piece of the file in turn, of at most HOST_FILE_PIECE_BYTES,
// up to the size the file had when it was opened: a file another program is
// still writing ends there. Only a regular file is read, of any size. False,
// with the reason in plain words, when it cannot be opened or read; take has
// then had the pieces before the fault.
bool read_host_file_in_pieces(const std::string& path, const std::function<void(std::string_view)>& take,
                              std::string& error);

} // namespace platform
