// The two left-panel displays the track screens share with the current position screen.
#include "gps/current_position.h"
#include "platform/text_encoding.h"
#include "screen/text_screen.h"

void draw_status_box() {
    set_text_cursor(7, 1);
    put_text(sjis("┌────────┐"));
    for (int row = 8; row <= 18; ++row) {
        set_text_cursor(row, 1);
        put_text(sjis("│                │"));
    }
    set_text_cursor(19, 1);
    put_text(sjis("└────────┘"));
}

void show_no_rmc() {
    set_text_cursor(4, 1);
    put_text(" No RMC Sentence   ");
    for (int row = 5; row <= 6; ++row) {
        set_text_cursor(row, 1);
        put_text("                   ");
    }
    set_text_cursor(8, 3);
    put_text("Old Position");
}
