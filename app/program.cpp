#include "app/program.h"

#include "app/chart_drawing.h"
#include "app/mob_session.h"
#include "app/nav_session.h"
#include "app/recording_screen.h"
#include "app/title_screen.h"
#include "chartview/region_table.h"
#include "app/chart_move/chart_move.h"
#include "chartfiles/additional_files.h"
#include "gps/current_position.h"
#include "planner/route_safety.h"
#include "planner/voyage_planner.h"
#include "screen/chart_aids.h"
#include "screen/mouse.h"
#include "track/recall_track.h"
#include "platform/text_encoding.h"
#include "screen/text_screen.h"

namespace {

// What the main menu does after a key.
enum class MenuStep { carry_on, redraw_chart, back_to_title };

// Runs the screen of a main menu key.
MenuStep run_menu_key(NavSession& s, int key) {
    switch (key) {
    case '1': show_current_position(s.chart, s.gps_port, s.magnetic_variation); break;
    case '2': run_recording(s); break;
    case '3': recall_track({s.chart, s.ship_marker, s.recall_selection, s.magnetic_variation}); break;
    case '4': {
        planner::PlannerRoutes routes{s.routes, {s.coast_cache, s.dangers}};
        run_voyage_planner(s.chart, s.route_panel, REGION_LIGHT_FILES, s.magnetic_variation,
                           s.classic ? nullptr : &routes);
        break;
    }
    case '5': return move_chart(s.chart) == ChartMoveResult::accepted ? MenuStep::redraw_chart : MenuStep::carry_on;
    case platform::key_code::CTRL_F: return MenuStep::redraw_chart;
    case KEY_ESC: return MenuStep::back_to_title;
    default: break;
    }
    return MenuStep::carry_on;
}

// The route to follow (from --route, or made active before) on the chart of the
// region chosen: its legs over land or through danger circles there.
void check_followed_route(NavSession& s) {
    if (s.classic || !route::route_followed(s.routes)) return;
    planner::show_route_safety(s.chart, {s.coast_cache, s.dangers}, s.routes.active);
}

} // namespace

void run_program(NavSession& session) {
    for (;;) { // the restart point
        clear_screen();
        clear_chart_aids();
        planner::clear_route_safety();
        mouse_reset();
        set_video_mode(0x12);
        put_text("\x1b[0;1;37m");
        show_title_screen();
        choose_region(session.chart);
        clear_screen();
        draw_chart(session);
        check_followed_route(session);
        for (;;) { // the main menu
            set_text_cursor(1, 22);
            put_text(sjis("1)現在位置  2)航跡記録  3)航跡呼出  4)航海計画  5)海図移動\n"));
            MenuStep step = run_menu_key(session, wait_main_menu_key(session));
            if (step == MenuStep::back_to_title) break;
            if (step == MenuStep::redraw_chart) draw_chart(session);
        }
    }
}
