/*
 * Reads the names in a data folder into a list, draws them in two columns and lets the keys move a
 * highlight among them. The list must be filled first, since drawing and selection look names up
 * by entry number, counted from 1. The highlighted number lives in the caller's selection, so it
 * outlasts the call.
 */
#include "track/log_file_list.h"

#include "platform/data_files.h"
#include "platform/readable_text.h"
#include "screen/text_screen.h"

namespace {
constexpr const char* PLAIN = "\x1b[0;1;37m";
constexpr const char* HIGHLIGHT = "\x1b[0;1;35m";
} // namespace

int list_log_files(LogFileList& list) { return list_folder_files(list, "GPSLG"); }

int list_folder_files(LogFileList& list, std::string_view dos_dir) {
    list.names.clear();
    for (const std::string& name : platform::list_directory(dos_dir)) {
        if (name[0] == '.') continue;
        list.names.push_back(name);
        if (int(list.names.size()) == MAX_LOG_FILES) break;
    }
    return int(list.names.size());
}

std::string list_cell_text(const std::string& name) {
    return platform::console_readable(name).substr(0, LOG_LIST_NAME_WIDTH);
}

void draw_log_entry(int i, const LogFileList& list, bool highlighted, int base_row) {
    // Odd entries go left, even ones right: entries 3 and 4 share row base_row + 2, at columns 1
    // and 11.
    set_text_cursor(base_row + (i + 1) / 2, 1 + 10 * ((i - 1) % 2));
    std::string name = list_cell_text(list.names[size_t(i - 1)]);
    put_text(highlighted ? HIGHLIGHT : PLAIN);
    print_text(highlighted ? "[%s]" : " %s ", name.c_str());
}

namespace {

// The entry an arrow key moves to (scan code or control code), two to a row.
int moved_selection(int key, int selection) {
    using namespace platform::key_code;
    switch (key) {
    case RIGHT:
    case CONTROL_RIGHT: return selection + 1;
    case LEFT:
    case CONTROL_LEFT: return selection - 1;
    case DOWN:
    case CONTROL_DOWN: return selection + 2;
    case UP:
    case CONTROL_UP: return selection - 2;
    default: return selection;
    }
}

} // namespace

int select_log_file(track::RecallSelection& selection, int n, const LogFileList& list, int base_row) {
    int& chosen = selection.entry;
    // Leaving before the clamp keeps the entry at 1 or more; a 0 would later index before the
    // first name.
    if (n == 0) return 0;
    // Files may have gone from the folder since the last choice.
    if (chosen > n) chosen = n;
    for (int i = 1; i <= n; ++i) draw_log_entry(i, list, false, base_row);
    draw_log_entry(chosen, list, true, base_row);
    for (;;) {
        int key = wait_key();
        int candidate = moved_selection(key, chosen);
        // A move off the list is ignored: with 5 entries, Down from 4 gives 6 and the highlight
        // stays.
        if (candidate != chosen && candidate >= 1 && candidate <= n) {
            draw_log_entry(chosen, list, false, base_row);
            chosen = candidate;
            draw_log_entry(chosen, list, true, base_row);
        }
        // Escape returns 0 but does not undo the moves already made in the selection.
        if (key == KEY_ESC || key == platform::key_code::ENTER) {
            put_text(PLAIN);
            return key == KEY_ESC ? 0 : chosen;
        }
    }
}
