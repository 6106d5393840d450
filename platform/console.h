#pragma once
// A Japanese DOS console over the graphics screen: Shift-JIS text in 8 x 16 cells,
// three ANSI sequences, BEL, wrap and scroll, and a text grid that tests can read.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

constexpr int TEXT_COLUMNS = 80;
constexpr int TEXT_ROWS = 30;
constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 16;

void console_write(const char* bytes, size_t count);
void console_write(const std::string& text);

// 0-based row and column.
void console_set_cursor(int row, int column);
int console_cursor_row();
int console_cursor_column();

// Clears the whole screen (text and graphics) and homes the cursor.
void console_clear_screen();

// Resets colour, cursor and the half-received sequences, for a mode set.
void console_reset();

// Code page 932 bytes of one text row, exactly TEXT_COLUMNS of them; an empty cell is a space.
std::string console_grid_row(int row);

// The colour text is painted in (palette index).
int console_text_colour();

// Whether the byte starts a two-byte Shift-JIS character.
inline bool is_sjis_lead_byte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
inline bool is_sjis_trail_byte(uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

} // namespace platform
