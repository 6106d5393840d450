#pragma once
// Helpers shared by the track log tests: an in-memory log file and the left
// panel read back as text.
#include <string>

#include "platform/console.h"
#include "platform/data_files.h"
#include "platform/text_encoding.h"

namespace track_test {

// A log file in memory; while failing, every write is refused as a full disk would.
class MemoryLog final : public platform::OutputFile {
public:
    explicit MemoryLog(std::string* text, bool* failing = nullptr) : text_(text), failing_(failing) {}
    bool write(const char* bytes, size_t count) override {
        if (failing_ && *failing_) return false;
        text_->append(bytes, count);
        return true;
    }

private:
    std::string* text_;
    bool* failing_;
};

// Text row (1-based, as the screens count), converted to UTF-8, trailing blanks cut.
inline std::string screen_row(int row) {
    std::string text = platform::cp932_to_utf8(platform::console_grid_row(row - 1));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The left panel's columns 1 to 20 of a row, trailing blanks cut.
inline std::string panel_row(int row) {
    std::string cells = platform::console_grid_row(row - 1).substr(0, 20);
    std::string text = platform::cp932_to_utf8(cells);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

} // namespace track_test
