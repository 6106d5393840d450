#pragma once
// The file list of track recall: the names in "GPSLG\" two to a row in the left
// panel, chosen with the arrow keys and Enter. The choice is remembered for the
// whole run.
#include <string>
#include <string_view>
#include <vector>

constexpr int MAX_LOG_FILES = 52; // what rows 3 to 28 hold, two to a row
constexpr int LOG_LIST_NAME_WIDTH = 8;

struct LogFileList {
    std::vector<std::string> names; // entry i is names[i - 1]
};

namespace track {
// The highlighted file, kept for the whole run.
struct RecallSelection {
    int entry = 1; // entry number; 1 at program start
};
} // namespace track

// Fills the list with the names in "GPSLG\" that do not begin with ".", in name
// order, at most MAX_LOG_FILES; returns the count.
int list_log_files(LogFileList& list);
// The same for another folder of the data folder.
int list_folder_files(LogFileList& list, std::string_view dos_dir);

// A name as a list cell shows it: its control bytes made visible (a name is
// shown, never obeyed), then its first 8 characters, the width of a column.
std::string list_cell_text(const std::string& name);

// Entry i at row base_row + (i + 1) / 2, column 1 or 11, as list_cell_text shows it.
void draw_log_entry(int i, const LogFileList& list, bool highlighted, int base_row);

// The chosen entry's number, or 0 for Escape; the highlight starts at and moves
// the selection.
int select_log_file(track::RecallSelection& selection, int n, const LogFileList& list, int base_row);
