#pragma once
// A chart data file that cannot be opened ends the program: the console message
// and the file's name on the next row, one key, then the screen handling the
// caller asks for, and exit status 1.

// The terminal gets a line naming the file and the reason. text_mode switches to
// 80-column text before ending, clear_screen then clears it.
[[noreturn]] void fatal_file_open_error(const char* dos_path, bool text_mode, bool clear_screen);
