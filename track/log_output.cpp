/*
 * Appends records to the open log and keeps the panel's notices in step with the outcome. A failed
 * write sets a flag in the TrackLogFile and draws a two-row notice; the next write that succeeds
 * finds the flag set and blanks both rows. The other functions just draw.
 */
#include "track/log_output.h"

#include "screen/text_screen.h"

namespace {
constexpr int NOTICE_ROW = 21;
// As wide as the longest notice line, so blanking leaves no letters behind.
constexpr const char* BLANK_NOTICE = "                    ";
}

bool store_log_line(TrackLogFile& log, const std::string& clock_text, const std::string& line) {
    // Without a file the flag and the panel stay untouched.
    if (!log.file) return false;
    // A line left unfinished by an earlier run is ended, not continued.
    std::string record = (log.file->ends_within_line() ? "\r\n" : "") + line + "\r\n";
    if (log.file->write(record.data(), record.size())) {
        if (log.last_write_failed) {
            set_text_cursor(NOTICE_ROW, 1);
            put_text(BLANK_NOTICE);
            set_text_cursor(NOTICE_ROW + 1, 1);
            put_text(BLANK_NOTICE);
        }
        log.last_write_failed = false;
        return true;
    }
    log.last_write_failed = true;
    set_text_cursor(NOTICE_ROW, 1);
    put_text(" Log write failed   ");
    set_text_cursor(NOTICE_ROW + 1, 1);
    print_text(" last at %s  ", clock_text.c_str());
    return false;
}

void show_store_result(const std::string& clock_text, bool stored) {
    set_text_cursor(3, 1);
    if (stored) print_text(" %s  Written ", clock_text.c_str());
    else print_text(" %s Not saved", clock_text.c_str());
}

void show_log_not_open() {
    set_text_cursor(NOTICE_ROW, 1);
    put_text(" Log file not open  ");
    set_text_cursor(NOTICE_ROW + 1, 1);
    put_text(" Track is not saved ");
}
