#include "chartfiles/coast_cache.h"

#include "chartfiles/coast_text.h"

namespace chartfiles {

const std::vector<CoastRecord>* CoastCache::records(const std::string& dos_path) {
    const auto at = files_.try_emplace(dos_path).first;
    File& file = at->second;
    std::string text;
    switch (platform::read_whole_file_if_changed(dos_path, file.version, text)) {
    case platform::WholeFileRead::cannot_open: files_.erase(at); return nullptr;
    case platform::WholeFileRead::unchanged: break;
    case platform::WholeFileRead::read:
        file.records = {}; // sized anew for this content
        read_coast_records(text, file.records);
        break;
    }
    return &file.records;
}

size_t CoastCache::record_bytes() const {
    size_t bytes = 0;
    for (const auto& [path, file] : files_) bytes += file.records.capacity() * sizeof(CoastRecord);
    return bytes;
}

} // namespace chartfiles
