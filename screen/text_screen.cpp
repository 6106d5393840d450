#include "screen/text_screen.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/console.h"
#include "platform/idle.h"
#include "platform/keyboard.h"

namespace {
// How long one idle wait for a key may sleep before looking again.
constexpr int KEY_WAIT_MS = 1000;
} // namespace

void set_video_mode(int /*mode*/) {
    // Both modes the program uses start from a blank screen and default colours.
    platform::console_reset();
}

void set_text_cursor(int row, int column) { platform::console_set_cursor(row - 1, column - 1); }

namespace {
// The next raw byte of the keyboard queue, waiting for it in the platform.
int next_key_byte() {
    for (;;) {
        platform::pump_input();
        int k = platform::key_pop();
        if (k >= 0) return k;
        platform::idle_wait(KEY_WAIT_MS);
    }
}
} // namespace

int wait_key() {
    for (;;) {
        int k = next_key_byte();
        if (k != 0) return k;
    }
}

void clear_top_line() {
    set_text_cursor(1, 1);
    put_text("                                                                                ");
}

void clear_bottom_line() {
    set_text_cursor(29, 1);
    put_text("                                                                               ");
}

void clear_left_panel() {
    for (int row = 1; row <= 28; ++row) {
        set_text_cursor(row, 1);
        put_text("                    ");
    }
}

void clear_screen() { platform::console_clear_screen(); }

void put_text(const char* text) { platform::console_write(text, std::strlen(text)); }

void print_text(const char* format, ...) {
    char small[256];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (n < 0) return;
    if (size_t(n) < sizeof small) {
        platform::console_write(small, size_t(n));
        return;
    }
    std::vector<char> big(size_t(n) + 1);
    va_start(args, format);
    std::vsnprintf(big.data(), big.size(), format, args);
    va_end(args);
    platform::console_write(big.data(), size_t(n));
}

int read_line_input(char* buffer, int capacity) {
    int length = 0;
    for (;;) {
        int k = next_key_byte();
        if (k == 0) { // an extended key (arrows and the like) does not edit the line
            next_key_byte();
            continue;
        }
        if (k == platform::key_code::ENTER) break;
        if (k == platform::key_code::BACKSPACE) {
            if (length > 0) {
                --length;
                put_text("\b \b");
            }
            continue;
        }
        if (k < 0x20 || k == 0x7F || length >= capacity - 1) continue;
        buffer[length++] = char(k);
        char echo[2] = {char(k), 0};
        put_text(echo);
    }
    buffer[length] = '\0';
    return length;
}
