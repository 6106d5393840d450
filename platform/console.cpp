/*
 * Takes text byte by byte through a small state machine: put_byte collects escape sequences and
 * two-byte characters, acts on control codes and hands the rest to put_single or put_double. These
 * paint the glyph into the framebuffer and record its bytes in a grid of the same layout. The
 * state is shared and outlives a call, so a character or sequence may be split over two
 * console_write calls. Between bytes the cursor stays inside the grid, which the unchecked
 * indexing relies on.
 */
#include "platform/console.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/beeper.h"
#include "platform/font_cp932.h"
#include "platform/framebuffer.h"
#include "platform/glyph_paint.h"

namespace platform {
namespace {

// What a grid cell holds: a whole one-byte character, or the first or second half of a two-byte
// one.
enum class Cell : uint8_t { single, lead, trail };

struct ConsoleState {
    int row = 0;
    int column = 0;
    int colour = palette::LIGHT_GREY;
    int pending_lead = -1;    // first byte of a two-byte character, waiting for its second
    bool in_escape = false;   // after ESC
    std::string escape;       // bytes of the sequence after ESC
    std::array<std::array<uint8_t, TEXT_COLUMNS>, TEXT_ROWS> text{};
    std::array<std::array<Cell, TEXT_COLUMNS>, TEXT_ROWS> kind{};
    ConsoleState() { blank_grid(); }
    void blank_grid() {
        for (auto& r : text) r.fill(' ');
        for (auto& r : kind) r.fill(Cell::single);
    }
};

ConsoleState& state() {
    static ConsoleState s;
    return s;
}

void scroll_up() {
    ConsoleState& s = state();
    Framebuffer& fb = framebuffer();
    // Moves whole pixel rows, so graphics on the screen scroll along with the text.
    std::memmove(fb.pixels.data(), fb.pixels.data() + SCREEN_WIDTH * CELL_HEIGHT,
                 size_t(SCREEN_WIDTH) * (SCREEN_HEIGHT - CELL_HEIGHT));
    std::fill(fb.pixels.end() - SCREEN_WIDTH * CELL_HEIGHT, fb.pixels.end(), uint8_t(0));
    fb.dirty = true;
    std::move(s.text.begin() + 1, s.text.end(), s.text.begin());
    std::move(s.kind.begin() + 1, s.kind.end(), s.kind.begin());
    s.text.back().fill(' ');
    s.kind.back().fill(Cell::single);
}

void new_line() {
    ConsoleState& s = state();
    s.column = 0;
    if (++s.row >= TEXT_ROWS) {
        scroll_up();
        s.row = TEXT_ROWS - 1;
    }
}

// Keeps the grid readable when a character covers half of a two-byte one.
void release_cell(int row, int column) {
    ConsoleState& s = state();
    Cell k = s.kind[row][column];
    if (k == Cell::lead && column + 1 < TEXT_COLUMNS) {
        s.text[row][column + 1] = ' ';
        s.kind[row][column + 1] = Cell::single;
    } else if (k == Cell::trail && column > 0) {
        s.text[row][column - 1] = ' ';
        s.kind[row][column - 1] = Cell::single;
    }
}

void paint(int row, int column, int width_cells, const uint16_t* rows16, const uint8_t* rows8) {
    Framebuffer& fb = framebuffer();
    paint_glyph(fb.pixels.data() + row * CELL_HEIGHT * SCREEN_WIDTH + column * CELL_WIDTH, SCREEN_WIDTH,
                width_cells, rows16, rows8, uint8_t(state().colour), 0);
    fb.dirty = true;
}

void put_single(uint8_t b) {
    ConsoleState& s = state();
    release_cell(s.row, s.column);
    paint(s.row, s.column, 1, nullptr, glyph_single_byte(b));
    s.text[s.row][s.column] = b;
    s.kind[s.row][s.column] = Cell::single;
    // Wraps as soon as the last column is filled, not at the next character, so a character in the
    // bottom right cell scrolls the screen at once.
    if (++s.column >= TEXT_COLUMNS) new_line();
}

void put_double(uint8_t lead, uint8_t trail) {
    ConsoleState& s = state();
    if (s.column == TEXT_COLUMNS - 1) new_line(); // a two-cell glyph never splits over two rows
    release_cell(s.row, s.column);
    // Both cells can cut a neighbour: writing at column 4 over pairs at 3-4 and 5-6 blanks 3 and 6
    // in the grid.
    release_cell(s.row, s.column + 1);
    paint(s.row, s.column, 2, glyph_double_byte(lead, trail), nullptr);
    s.text[s.row][s.column] = lead;
    s.kind[s.row][s.column] = Cell::lead;
    s.text[s.row][s.column + 1] = trail;
    s.kind[s.row][s.column + 1] = Cell::trail;
    s.column += 2;
    if (s.column >= TEXT_COLUMNS) new_line();
}

void finish_escape() {
    ConsoleState& s = state();
    if (s.escape == "[0;1;37m") s.colour = palette::WHITE;
    else if (s.escape == "[0;1;35m") s.colour = palette::LIGHT_MAGENTA;
    else if (s.escape == "[2J") console_clear_screen();
    // Every other sequence is ignored, as the DOS console ignores what it does not know.
    s.in_escape = false;
    s.escape.clear();
}

void put_byte(uint8_t b) {
    ConsoleState& s = state();
    if (s.in_escape) {
        s.escape.push_back(char(b));
        // The size test keeps the opening '[' (0x5B), itself within the range of final bytes, from
        // ending the sequence.
        bool final_byte = s.escape.size() > 1 && b >= 0x40 && b <= 0x7E;
        // Without '[' the sequence ends at its first byte, which is swallowed; the length limit
        // stops an unfinished one from swallowing text for ever.
        if (final_byte || s.escape[0] != '[' || s.escape.size() > 16) finish_escape();
        return;
    }
    if (s.pending_lead >= 0) {
        uint8_t lead = uint8_t(s.pending_lead);
        s.pending_lead = -1;
        if (is_sjis_trail_byte(b)) {
            put_double(lead, b);
            return;
        }
        // The byte that failed as a trail is then handled on its own below: 0x83 and a line feed
        // give a blank cell and a new line.
        put_single(' '); // a lone lead byte shows as an empty cell
    }
    switch (b) {
    case 0x1B: s.in_escape = true; return;
    case '\n': new_line(); return;
    case '\r': s.column = 0; return;
    case 0x07: beep(); return;
    case 0x08: if (s.column > 0) --s.column; return;
    // Writes at least one space and erases what it passes. At column 76 four spaces reach the
    // edge, and the wrap to column 0 ends the loop.
    case '\t': do put_single(' '); while (s.column % 8 != 0); return;
    default: break;
    }
    if (b < 0x20 || b == 0x7F) return;
    if (is_sjis_lead_byte(b)) {
        s.pending_lead = b;
        return;
    }
    put_single(b);
}

} // namespace

void console_write(const char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) put_byte(uint8_t(bytes[i]));
}

void console_write(const std::string& text) { console_write(text.data(), text.size()); }

void console_set_cursor(int row, int column) {
    ConsoleState& s = state();
    s.row = std::clamp(row, 0, TEXT_ROWS - 1);
    s.column = std::clamp(column, 0, TEXT_COLUMNS - 1);
    // A waiting lead byte must not pair with the first byte written at the new place.
    s.pending_lead = -1;
}

int console_cursor_row() { return state().row; }
int console_cursor_column() { return state().column; }
int console_text_colour() { return state().colour; }

// Leaves the colour and the escape state alone, as finish_escape calls it in the middle of a
// sequence.
void console_clear_screen() {
    ConsoleState& s = state();
    framebuffer_clear();
    s.blank_grid();
    s.row = 0;
    s.column = 0;
    s.pending_lead = -1;
}

void console_reset() {
    ConsoleState& s = state();
    console_clear_screen();
    s.colour = palette::LIGHT_GREY;
    s.in_escape = false;
    s.escape.clear();
}

std::string console_grid_row(int row) {
    const auto& r = state().text[std::clamp(row, 0, TEXT_ROWS - 1)];
    return std::string(r.begin(), r.end());
}

} // namespace platform
