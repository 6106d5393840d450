#pragma once
// The coast and line files parsed once per run, so that a chart drawing at any
// centre and scale only projects and draws. A file is read and parsed again
// only when it changed (platform::FileVersion): each drawing still opens it.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "chartfiles/coast_record.h"
#include "platform/data_files.h"

namespace chartfiles {

class CoastCache {
public:
    // The records of the file (a DOS path) in file order, breaks included; null
    // when it cannot be opened (the reason in platform::last_open_error). Valid
    // until the next call of records or forget_in.
    const std::vector<CoastRecord>* records(const std::string& dos_path, int64_t max_bytes);

    // Forgets the files in directory ("ADDIT\") that keep(name) declines: files
    // gone from a folder that each drawing lists anew.
    template <typename Keep> void forget_in(std::string_view directory, Keep keep) {
        std::erase_if(files_, [&](const auto& file) {
            const std::string_view path = file.first;
            return path.starts_with(directory) && !keep(path.substr(directory.size()));
        });
    }

    // What the records take in memory.
    size_t record_bytes() const;

private:
    struct File {
        platform::FileVersion version;
        std::vector<CoastRecord> records;
    };
    std::map<std::string, File, std::less<>> files_;
};

} // namespace chartfiles
