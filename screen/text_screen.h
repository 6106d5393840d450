#pragma once
// The text screen and keyboard with their DOS-era names: 80 x 30 cells of 8 x 16
// pixels over the graphics screen; rows and columns are 1-based.
//   header line  row 1 from column 22
//   left panel   rows 1-28, columns 1-20
//   status line  row 29
#include "platform/idle.h"
#include "platform/keyboard.h"

constexpr int KEY_ESC = platform::key_code::ESC;

void set_video_mode(int mode);
void set_text_cursor(int row, int column);

// The next key byte without waiting, or 0 when none is waiting. An extended key
// gives 0 and then its scan code. Inline: chart drawing asks once per file line.
inline int poll_key() {
    platform::pump_input();
    const int k = platform::key_pop();
    return k < 0 ? 0 : k;
}
// An extended key as poll_key_code gives it: this plus its scan code, so that
// PgUp (0, 0x49) is never the letter "I" (0x49).
constexpr int EXTENDED_KEY = 0x100;
// The next key without waiting, whole: a key byte 1-255, EXTENDED_KEY + the
// scan code of an extended key, or 0 when none is waiting.
inline int poll_key_code() {
    const int k = poll_key();
    if (k != 0 || !platform::key_waiting()) return k;
    return EXTENDED_KEY + platform::key_pop();
}
// Waits (in the platform, not in a busy loop) for a key; returns it as 1-255.
int wait_key();

void clear_top_line();
void clear_bottom_line();
void clear_left_panel();
// Blanks the console and the graphics screen and homes the cursor ("CLS").
void clear_screen();

// Text at the cursor, in code page 932.
void put_text(const char* text);
void print_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Echoed line input at the cursor with Backspace editing, ended by Enter; at most
// capacity - 1 bytes are kept (further keys are refused). Returns the length.
int read_line_input(char* buffer, int capacity);
