#include "app/program.h"

#include "app/chart_drawing.h"
#include "app/title_screen.h"
#include "chartview/chart_view.h"
#include "chartview/region_table.h"
#include "app/chart_move/chart_move.h"
#include "chartfiles/additional_files.h"
#include "gps/current_position.h"
#include "planner/voyage_planner.h"
#include "screen/mouse.h"
#include "track/recall_track.h"
#include "track/record_track.h"
#include "platform/text_encoding.h"
#include "screen/text_screen.h"

float magnetic_variation = -6.0f;

namespace {

// Runs the screen of a main menu key; the result decides what the loop does next.
// Only the chart-move screen's own result is looked at.
int run_menu_key(int key) {
    switch (key) {
    case '1': show_current_position(&magnetic_variation); return key;
    case '2': record_track(&magnetic_variation, danger_count, danger_lat, danger_lon, danger_radius); return key;
    case '3': recall_track(magnetic_variation); return key;
    case '4': run_voyage_planner(REGION_LIGHT_FILES, magnetic_variation); return key;
    case '5': return move_chart();
    default: return key;
    }
}

} // namespace

void run_program() {
    chart_view.region = 0;
    magnetic_variation = -6.0f;
    for (;;) { // the restart point
        clear_screen();
        mouse_reset();
        set_video_mode(0x12);
        put_text("\x1b[0;1;37m");
        show_title_screen();
        choose_region();
        clear_screen();
        draw_chart();
        for (;;) { // the main menu
            set_text_cursor(1, 22);
            put_text(sjis("1)現在位置  2)航跡記録  3)航跡呼出  4)航海計画  5)海図移動\n"));
            int result = run_menu_key(wait_key());
            if (result == KEY_ESC) break;
            if (result == REDRAW_CHART) draw_chart();
        }
    }
}
