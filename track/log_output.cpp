#include "track/log_output.h"

#include "screen/text_screen.h"

namespace {
constexpr int NOTICE_ROW = 21;
}

bool store_log_line(TrackLogFile& log, const std::string& clock_text, const std::string& line) {
    if (!log.file) return false;
    std::string record = (log.last_write_failed ? "\r\n" : "") + line + "\r\n";
    log.last_write_failed = !log.file->write(record.data(), record.size());
    if (!log.last_write_failed) return true;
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
