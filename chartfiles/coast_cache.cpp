/*
 * Finds or makes the path's entry, has the platform read the file into a parser unless its version
 * still matches, and returns a pointer into the entry.
 */
#include "chartfiles/coast_cache.h"

#include "chartfiles/coast_text.h"

namespace chartfiles {

const std::vector<CoastRecord>* CoastCache::records(const std::string& dos_path, int64_t max_bytes) {
    const auto at = files_.try_emplace(dos_path).first;
    File& file = at->second;
    std::vector<CoastRecord> records;
    CoastTextReader reader(records);
    switch (platform::read_file_if_changed(dos_path, max_bytes, file.version, reader)) {
    case platform::WholeFileRead::cannot_open: files_.erase(at); return nullptr;
    case platform::WholeFileRead::unchanged: break;
    case platform::WholeFileRead::read:
        // Must come before the move: it appends the last pieces' records to the local vector that
        // reader refers to.
        reader.finish();
        file.records = std::move(records);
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
