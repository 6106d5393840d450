/*
 * Handles the planner's save, load and activate keys. A key is first mapped to an action, and the
 * action then works on the session's planned route: saving writes it under a name asked for,
 * loading replaces it and redraws it, and activating passes it to the route session to be
 * followed. Loading and activating also refresh the safety warnings. Results appear in the bottom
 * panel rows, so they are written after anything that clears the panel.
 */
#include "planner/route_keys.h"

#include <cstdio>
#include <string>

#include "planner/route_files.h"
#include "planner/route_replay.h"
#include "platform/readable_text.h"
#include "platform/text_encoding.h"
#include "screen/text_screen.h"
#include "track/log_name.h"

namespace {

constexpr int TITLE_ROW = 26, NAME_ROW = 27, MESSAGE_ROW = 28;
constexpr int NAME_COLUMN = 9;
constexpr int PANEL_WIDTH = 20;
constexpr int LIST_BASE_ROW = 2;

enum class RouteKey { none, save, load, activate };

// Shared by both public functions, so the keys refused while a route is open are exactly those
// taken otherwise.
RouteKey route_key(int key) {
    switch (key) {
    case 'S':
    case 's': return RouteKey::save;
    case 'L':
    case 'l': return RouteKey::load;
    case 'A':
    case 'a': return RouteKey::activate;
    default: return RouteKey::none;
    }
}

void show_row(int row, const std::string& cp932) {
    set_text_cursor(row, 1);
    // Pads and cuts to 20 bytes, so each call wipes the row's older text and cannot run into the
    // chart.
    print_text("%-20.20s", cp932.c_str());
}

// Blanks the title row as well, which removes the name prompt if it still stands there.
void show_message(const std::string& first, const std::string& second) {
    show_row(TITLE_ROW, "");
    show_row(NAME_ROW, first);
    show_row(MESSAGE_ROW, second);
}

// As the recorder asks for a log's name: Enter alone keeps the default, a name
// that is no log name is refused and asked again.
std::string ask_route_name(const std::string& default_name) {
    show_row(TITLE_ROW, sjis(" ﾙｰﾄﾌｧｲﾙ名指定"));
    show_row(MESSAGE_ROW, "");
    for (;;) {
        set_text_cursor(NAME_ROW, 1);
        print_text(" NAME = %-12s", default_name.c_str());
        char line[PANEL_WIDTH + 1];
        set_text_cursor(NAME_ROW, NAME_COLUMN);
        // 20 - 9 + 2 = 13: the 12 cells from column 9 to column 20, and one more for the
        // terminator.
        read_line_input(line, PANEL_WIDTH - NAME_COLUMN + 2);
        std::string answer = line[0] ? line : default_name;
        // The default passes through the same check as typed text, and a refused answer leaves its
        // hint in the message row while the question is asked again.
        LogNameFault fault = log_name_fault(answer);
        if (fault == LogNameFault::none) {
            // What is left of a longer default must not read as part of the name.
            set_text_cursor(NAME_ROW, 1);
            print_text(" NAME = %-12s", answer.c_str());
            return answer;
        }
        show_row(MESSAGE_ROW, sjis(log_name_fault_hint(fault)));
    }
}

void save_planned_route(route::RouteSession& routes) {
    // One leg needs two points; with fewer there is nothing to write.
    if (routes.planned.points.size() < 2) {
        show_message(sjis(" 保存するﾙｰﾄがない"), sjis(" 先に航程線を引く"));
        return;
    }
    const std::string& named = routes.planned.name;
    // A loaded route may carry a name that is no log name, or none; a generated log name is then
    // offered instead.
    std::string name = ask_route_name(is_acceptable_log_name(named) ? named : build_log_name());
    // The new name goes on a copy, so a refused save leaves the planned route under its old name.
    Route saved = routes.planned;
    saved.name = name;
    std::string error;
    if (!save_route(saved, name, error)) {
        platform::print_to_terminal("the route " + name + " is not saved: " + error);
        // Depends on the wording "exists already" set by save_route; if that text changes, a taken
        // name is reported as a general failure. The full reason has gone to the terminal.
        show_row(MESSAGE_ROW, sjis(error.find("exists") != std::string::npos ? " その名前は使用済み"
                                                                            : " 保存できません"));
        return;
    }
    routes.planned = saved;
    show_row(MESSAGE_ROW, sjis(" 保存しました"));
}

// What a file that cannot be followed is, in the panel's few words.
const char* refusal_text(const std::string& reason) {
    // Matched on the wording of the load error, so texts changed there must be changed here too.
    // Anything unmatched gets the general refusal at the end.
    if (reason.find("without a route") != std::string::npos || reason.find("fewer than two") != std::string::npos)
        return " ﾙｰﾄがありません";
    if (reason.find("not a GPX") != std::string::npos || reason.find("not well-formed") != std::string::npos)
        return " GPXﾌｧｲﾙでない";
    return " 使えないﾌｧｲﾙ";
}

void load_route_file(const chartview::ChartView& chart, planner::RoutePanel& panel, planner::PlannerRoutes& kept,
                     float variation) {
    route::RouteSession& routes = kept.session;
    LogFileList files, shown;
    int n = list_route_files(files, shown);
    if (n == 0) {
        show_message(sjis(" ﾙｰﾄﾌｧｲﾙがない"), "");
        return;
    }
    clear_left_panel();
    set_text_cursor(1, 1);
    put_text(sjis(" ﾙｰﾄ･ﾌｧｲﾙ を選択"));
    track::RecallSelection selection;
    // Counts from 1, with 0 when nothing was chosen, hence the i - 1 below.
    int i = select_log_file(selection, n, shown, LIST_BASE_ROW);
    clear_left_panel();
    std::string error;
    Route loaded;
    // The test of i comes first because with 0 the index would wrap round to a huge value.
    bool ok = i != 0 && load_route(files.names[size_t(i - 1)], loaded, error);
    if (ok) {
        // A route without a name takes its file's, which then serves as the default when it is
        // saved again.
        if (loaded.name.empty()) loaded.name = shown.names[size_t(i - 1)];
        routes.planned = loaded;
    }
    // Nothing loaded: the route shown before stays.
    if (routes.planned.points.size() >= 2) {
        // The file list has overwritten the panel, so the route is drawn again after a cancelled
        // or failed load too. The size test guards the replay, which needs two points.
        show_route_as_laid_out(chart, panel, routes.planned, variation);
        planner::show_route_safety(chart, kept.hazards, routes.planned);
    }
    // Leaves only after the redraw, so cancelling still brings the old route back to the panel.
    if (i == 0) return;
    if (ok) {
        // Comes after the replay, whose departure step clears the left panel and would wipe the
        // message.
        show_message(" " + list_cell_text(shown.names[size_t(i - 1)]), sjis(" 読み込みました"));
        return;
    }
    platform::print_to_terminal("the route file " + files.names[size_t(i - 1)] + " is not read: " + error);
    show_message(" " + list_cell_text(shown.names[size_t(i - 1)]), sjis(refusal_text(error)));
}

void activate_planned_route(const chartview::ChartView& chart, planner::PlannerRoutes& kept) {
    route::RouteSession& routes = kept.session;
    if (routes.planned.points.size() < 2) {
        show_message(sjis(" 追従するﾙｰﾄがない"), sjis(" 先に航程線を引く"));
        return;
    }
    // The session receives the planned route here; the check below then reads routes.active, the
    // one that will be followed.
    route::activate_route(routes, routes.planned);
    planner::show_route_safety(chart, kept.hazards, routes.active);
    show_message(sjis(" ﾙｰﾄ追従を開始"), sjis(" 航跡記録で案内"));
}

} // namespace

// True means the key was consumed, even when the action was refused or cancelled; false leaves the
// key to the caller.
bool take_route_key(int key, const chartview::ChartView& chart, planner::RoutePanel& panel,
                    planner::PlannerRoutes& routes, float variation) {
    switch (route_key(key)) {
    case RouteKey::save: save_planned_route(routes.session); return true;
    case RouteKey::load: load_route_file(chart, panel, routes, variation); return true;
    case RouteKey::activate: activate_planned_route(chart, routes); return true;
    case RouteKey::none: return false;
    }
    return false;
}

bool refuse_route_key(int key) {
    if (route_key(key) == RouteKey::none) return false;
    show_message(sjis(" 到着点を左ｸﾘｯｸ"), sjis(" してから"));
    return true;
}
