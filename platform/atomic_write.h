#pragma once
// Internal to the platform: a whole file replaced at once.
#include <string>

namespace platform {

// Writes name in the open folder through a temporary file beside it, synced,
// renamed over the old one, and the folder synced: a reader sees the old file
// or the whole new one, after a power cut too. False with the reason in words.
bool write_file_atomically_at(int folder, const std::string& name, const std::string& content, std::string& reason);

} // namespace platform
