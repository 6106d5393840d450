#include "app/chart_move/chart_move.h"

#include "chartview/chart_zoom.h"
#include "platform/idle.h"
#include "platform/text_encoding.h"
#include "screen/coordinate_print.h"
#include "screen/mouse.h"
#include "screen/text_screen.h"

namespace {

// How long a pass in which nothing happened rests; any input ends the rest early.
constexpr int IDLE_MS = 200;
// How far one arrow key moves the cursor, pixels.
constexpr int ARROW_STEP = 10;

void show_help() {
    clear_top_line();
    clear_left_panel();
    set_text_cursor(1, 22);
    put_text(sjis(" ***      [右ｸﾘｯｸ]:範囲円       　[左ｸﾘｯｸ]:決定     ***\n\n"));
    put_text(sjis(" [位置変更]\n\n"
                  "     ↑  \n"
                  "   ←  →\n"
                  "     ↓  \n\n\n"
                  " [縮    尺]\n\n"
                  "  ROLL UP   \n"
                  "  ROLL DOWN \n\n\n"
                  " [範    囲]\n\n"
                  "  SPACE ｷｰ"));
}

enum class Step { carry_on, accept, cancel };

struct MoveState {
    const chartview::ChartView& view;
    int x, y;
    float zoom = 1.0f;
    float half_height;
};

// What a key does; keys without a meaning (and the 0 of an extended key) do nothing.
Step handle_key(int key, MoveState& s) {
    using namespace platform::key_code;
    // Each key also has the one-byte code that older consoles send for it.
    switch (key) {
    case SPACE: draw_range_box(s.view, s.x, s.y, s.zoom, s.half_height); break;
    case ENTER: return Step::accept;
    case PAGE_DOWN: // ROLL UP
    case CONTROL_ROLL_UP:
        s.zoom = chartview::rolled_zoom(s.zoom, chartview::ROLL_UP_FACTOR);
        draw_range_box(s.view, s.x, s.y, s.zoom, s.half_height);
        break;
    case PAGE_UP: // ROLL DOWN
    case CONTROL_ROLL_DOWN:
        s.zoom = chartview::rolled_zoom(s.zoom, chartview::ROLL_DOWN_FACTOR);
        draw_range_box(s.view, s.x, s.y, s.zoom, s.half_height);
        break;
    // The driver keeps the cursor in the window; the next read shows where it went.
    case UP:
    case CONTROL_UP: mouse_set_position(s.x, s.y -= ARROW_STEP); break;
    case DOWN:
    case CONTROL_DOWN: mouse_set_position(s.x, s.y += ARROW_STEP); break;
    case LEFT:
    case CONTROL_LEFT: mouse_set_position(s.x -= ARROW_STEP, s.y); break;
    case RIGHT:
    case CONTROL_RIGHT: mouse_set_position(s.x += ARROW_STEP, s.y); break;
    case ESC: return Step::cancel;
    default: break;
    }
    return Step::carry_on;
}

} // namespace

ChartMoveResult move_chart(chartview::ChartView& v) {
    float new_lat = v.lat_center, new_lon = v.lon_center;
    MoveState s{v, 0, 0};
    s.half_height = float((v.win_bottom - v.win_top) / 2.0L);
    show_help();

    s.x = (v.win_left + v.win_right) / 2;
    s.y = (v.win_top + v.win_bottom) / 2;
    mouse_show();
    mouse_set_window(v.win_left, v.win_right, v.win_top, v.win_bottom);
    mouse_set_position(s.x, s.y);

    int previous_x = 0, previous_y = 0;
    int left = 0, right = 0, click_latch = 0;
    Step step = Step::carry_on;
    while (step == Step::carry_on) {
        mouse_read(s.x, s.y, left, right, click_latch);
        bool moved = s.x != previous_x || s.y != previous_y;
        previous_x = s.x;
        previous_y = s.y;
        bool boxed = false;
        if (left) { // accepting needs no latch: it ends the screen
            step = Step::accept;
            break;
        }
        if (right && click_latch == 0) {
            draw_range_box(s.view, s.x, s.y, s.zoom, s.half_height);
            click_latch = 1;
            boxed = true;
        } else if (moved) {
            // The centre accepted is the cursor's at its last movement.
            new_lon = x_to_lon(v, s.x);
            new_lat = y_to_lat(v, s.y);
            set_text_cursor(29, 22);
            print_latitude(new_lat);
            print_longitude(new_lon);
        }
        int key = poll_key();
        step = handle_key(key, s);
        if (step == Step::carry_on && !moved && !boxed && key == 0) platform::idle_wait(IDLE_MS);
    }

    mouse_hide();
    if (step == Step::cancel) {
        // The chart and the boxes stay; only the texts go.
        clear_top_line();
        clear_bottom_line();
        clear_left_panel();
        return ChartMoveResult::cancelled;
    }
    clear_bottom_line();
    v.lat_center = new_lat;
    v.lon_center = new_lon;
    v.range = chartview::zoomed_range(v.range, s.zoom);
    put_text("\x1b[2J");
    return ChartMoveResult::accepted;
}
