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

// What the main menu does after a key.
enum class MenuStep { carry_on, redraw_chart, back_to_title };

// Runs the screen of a main menu key.
MenuStep run_menu_key(int key) {
    switch (key) {
    case '1': show_current_position(&magnetic_variation); break;
    case '2': record_track(&magnetic_variation, danger_count, danger_lat, danger_lon, danger_radius); break;
    case '3': recall_track(magnetic_variation); break;
    case '4': run_voyage_planner(REGION_LIGHT_FILES, magnetic_variation); break;
    case '5': return move_chart() == ChartMoveResult::accepted ? MenuStep::redraw_chart : MenuStep::carry_on;
    case platform::key_code::CTRL_F: return MenuStep::redraw_chart;
    case KEY_ESC: return MenuStep::back_to_title;
    default: break;
    }
    return MenuStep::carry_on;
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
            MenuStep step = run_menu_key(wait_key());
            if (step == MenuStep::back_to_title) break;
            if (step == MenuStep::redraw_chart) draw_chart();
        }
    }
}
