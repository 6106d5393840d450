#pragma once
// Helpers shared by the track log tests: an in-memory log file and the left
// panel read back as text.
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/data_files.h"
#include "platform/text_encoding.h"

namespace track_test {

// The machine's time zone set for the life of the object (e.g. "JST-9", Japan's
// time, nine hours ahead of UTC without summer time), and put back after.
class TimeZoneForTest {
public:
    explicit TimeZoneForTest(const char* zone) {
        const char* tz = std::getenv("TZ");
        had_ = tz != nullptr;
        old_ = tz ? tz : "";
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZoneForTest() {
        if (had_) ::setenv("TZ", old_.c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    TimeZoneForTest(const TimeZoneForTest&) = delete;
    TimeZoneForTest& operator=(const TimeZoneForTest&) = delete;

private:
    std::string old_;
    bool had_ = false;
};

// A log file in memory; while failing, every write is refused as a full disk
// would, and leaves nothing behind, as the file layer takes a failed write back.
class MemoryLog final : public platform::OutputFile {
public:
    explicit MemoryLog(std::string* text, bool* failing = nullptr) : text_(text), failing_(failing) {}
    bool write(const char* bytes, size_t count) override {
        if (failing_ && *failing_) return false;
        text_->append(bytes, count);
        return true;
    }
    bool ends_within_line() const override { return !text_->empty() && text_->back() != '\n'; }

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

// A text dump of the screen (code page 932 rows) read by the program's own rows
// and columns, as UTF-8.
class ScreenDump {
public:
    explicit ScreenDump(std::vector<std::string> rows) : rows_(std::move(rows)) { rows_.resize(platform::TEXT_ROWS); }
    // The dump file's text as the headless display writes it, a row a line.
    static ScreenDump of_text(const std::string& text) {
        std::vector<std::string> rows;
        for (size_t at = 0, lf; (lf = text.find('\n', at)) != std::string::npos; at = lf + 1)
            rows.push_back(text.substr(at, lf - at));
        return ScreenDump(rows);
    }
    // Columns first to first + count - 1 of a row (all 1-based), blanks kept.
    std::string columns(int row, int first, int count) const {
        return platform::cp932_to_utf8(rows_[size_t(row - 1)].substr(size_t(first - 1), size_t(count)));
    }
    std::string panel(int row) const { return columns(row, 1, 20); }
    std::string header() const { return columns(1, 22, 58); }

private:
    std::vector<std::string> rows_;
};

} // namespace track_test
