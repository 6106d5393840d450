/*
 * Asks the recording's two questions in the left panel, each in a loop that ends only with a
 * usable answer. A refusal stays in the two message rows while the question is printed again, and
 * a typed answer that passes wipes it.
 */
#include "track/recording_prompts.h"

#include "navmath/decimal_text.h"
#include "platform/text_encoding.h"
#include "screen/text_screen.h"
#include "track/log_name.h"

namespace {

// The answers may fill the rest of the panel's width.
constexpr int NAME_COLUMN = 9;
constexpr int INTERVAL_COLUMN = 15;
constexpr int PANEL_WIDTH = 20;
constexpr int MESSAGE_ROW = 5;

void show_refusal(const char* what, const char* hint) {
    set_text_cursor(MESSAGE_ROW, 1);
    // Padding to 20 columns overwrites a longer message, and empty strings blank both rows.
    print_text("%-20s", what);
    set_text_cursor(MESSAGE_ROW + 1, 1);
    print_text("%-20s", hint);
}

void clear_refusal() { show_refusal("", ""); }

// Reads one answer at (row, column) up to the panel's edge.
std::string read_answer(int row, int column) {
    char line[PANEL_WIDTH + 1];
    set_text_cursor(row, column);
    // Columns 9 through 20 are 12 cells and give a limit of 13; column 15 gives 7. Both stay under
    // the 21 bytes of line.
    read_line_input(line, PANEL_WIDTH - column + 2);
    return line;
}

} // namespace

std::string ask_log_name(const std::string& default_name) {
    set_text_cursor(2, 1);
    put_text(sjis(" 記録ﾌｧｲﾙ名指定\n"));
    for (;;) {
        set_text_cursor(3, 1);
        print_text(" NAME = %-12s", default_name.c_str());
        std::string answer = read_answer(3, NAME_COLUMN);
        if (answer.empty()) answer = default_name;
        LogNameFault fault = log_name_fault(answer);
        if (fault == LogNameFault::none) {
            clear_refusal();
            return answer;
        }
        show_refusal(sjis(" 使えない名前です"), sjis(log_name_fault_hint(fault)));
    }
}

int16_t ask_interval_s() {
    for (;;) {
        set_text_cursor(4, 1);
        print_text(sjis(" 記録間隔(分)=%-6d"), DEFAULT_INTERVAL_S / 60);
        std::string answer = read_answer(4, INTERVAL_COLUMN);
        if (answer.empty()) return DEFAULT_INTERVAL_S;
        long minutes = read_leading_integer(answer.c_str());
        // Checked before the narrowing: 546 * 60 = 32760 fits in int16_t, 547 * 60 = 32820 does
        // not. Zero and negative minutes pass too.
        if (minutes >= -MAX_INTERVAL_MIN && minutes <= MAX_INTERVAL_MIN) {
            clear_refusal();
            return int16_t(minutes * 60);
        }
        show_refusal(sjis(" 使えない間隔です"), sjis(" 546分まで"));
    }
}
