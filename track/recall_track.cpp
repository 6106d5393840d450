#include "track/recall_track.h"

#include <cstdint>
#include <cstdio>

#include "gps/current_position.h"
#include "navmath/course.h"
#include "platform/clock.h"
#include "platform/data_files.h"
#include "platform/framebuffer.h"
#include "platform/idle.h"
#include "platform/keyboard.h"
#include "platform/program_end.h"
#include "platform/readable_text.h"
#include "platform/text_encoding.h"
#include "screen/coordinate_print.h"
#include "screen/text_screen.h"
#include "track/course_readout.h"
#include "track/log_file_list.h"
#include "track/log_line.h"
#include "track/ship_marker.h"

namespace {

constexpr int RECALL_COLOUR = platform::palette::LIGHT_MAGENTA;
constexpr int LIST_BASE_ROW = 2;
constexpr int REMARK_WIDTH = 18;
constexpr int32_t ONE_DAY_S = 86400;
constexpr int NO_LOGS_PAUSE_MS = 1000;

struct RecallState {
    float last_lat = 0, last_lon = 0; // last_lat 0.0: nothing plotted yet
    int32_t last_time = 0;            // seconds since midnight
    float trip = 0;
    int marker_started = 0;
};

void show_recall_title() {
    set_text_cursor(1, 22);
    put_text(sjis(" ***                 ［航跡呼出］　　                ***"));
}

// Long enough to read the message; a key typed meanwhile ends it and stays queued.
void pause_for_message(int ms) {
    int64_t end = platform::clock_now_ms() + ms;
    while (!platform::key_waiting()) {
        int64_t left = end - platform::clock_now_ms();
        if (left <= 0) return;
        platform::idle_wait(int(left));
    }
}

void show_position(float lat, float lon) {
    set_text_cursor(10, 5);
    print_latitude_spaced(lat);
    set_text_cursor(11, 4);
    print_longitude_spaced(lon);
}

void show_remark(const char* remark) {
    set_text_cursor(6, 1);
    put_text("                     ");
    if (remark[0] == '\0') return;
    set_text_cursor(6, 1);
    print_text(" %.*s", REMARK_WIDTH, remark);
}

enum class LineResult { next, wait_for_key };

// One line of the log; wait_for_key when a record was plotted.
LineResult replay_line(RecallState& s, const RecallContext& run, const char* line) {
    LogFields fields;
    split_log_line(line, fields);
    LogRecord record;
    LogRecordKind kind = read_log_record(fields, record);
    // An empty line, a piece of a record or a line edited out of shape shows nothing.
    if (kind == LogRecordKind::unusable) return LineResult::next;
    show_remark(record.remark);
    int32_t t = record.time_of_day;
    if (t == s.last_time) return LineResult::next;
    set_text_cursor(4, 2);
    print_text("Time %s", fields.text[0]);
    if (kind == LogRecordKind::no_fix) return LineResult::next;
    float lat = record.lat;
    float lon = record.lon;
    if (s.last_lat != 0.0f) {
        float course = course_between(s.last_lat, s.last_lon, lat, lon);
        float dist = distance_between(s.last_lat, s.last_lon, lat, lon);
        int32_t dt = t - s.last_time;
        if (dt < 0) dt += ONE_DAY_S; // the log crossed midnight
        float speed = dt > 0 ? float(dist / static_cast<long double>(dt) * 3600) : 0.0f;
        if (speed > MAX_SPEED_KT) return LineResult::next; // a jump: skipped
        show_position(lat, lon);
        s.trip = float(static_cast<long double>(s.trip) + dist);
        show_course_and_speed(4, course, run.magnetic_variation, speed);
        set_text_cursor(18, 4);
        print_text("Trip %6.2f M", double(s.trip));
    } else {
        show_position(lat, lon);
    }
    draw_ship_marker(run.chart, run.ship_marker, s.marker_started, RECALL_COLOUR, lat, lon);
    s.marker_started = 1;
    s.last_lat = lat;
    s.last_lon = lon;
    s.last_time = t;
    return LineResult::wait_for_key;
}

// Replays the file until its end or Escape.
void replay(platform::InputFile& file, const RecallContext& run) {
    RecallState s;
    char line[LOG_LINE_CAPACITY];
    // A last line without its line end (cut off by a power failure) is not used.
    while (file.read_line(line, sizeof line) && !file.at_end() && !file.failed()) {
        if (replay_line(s, run, line) == LineResult::wait_for_key && wait_key() == KEY_ESC) return;
    }
}

} // namespace

void show_recall_header(const std::string& name) {
    clear_left_panel();
    set_text_cursor(2, 1);
    print_text(sjis(" ﾌｧｲﾙ: %s\n"), platform::console_readable(name).c_str());
    draw_status_box();
    set_text_cursor(8, 3);
    put_text("Wake");
    set_text_cursor(20, 3);
    put_text(" [hit key]");
}

void recall_track(const RecallContext& run) {
    clear_top_line();
    clear_left_panel();
    show_recall_title();
    LogFileList list;
    int n = list_log_files(list);
    if (n == 0) {
        put_text(sjis("\n\aログが有りません\n"));
        pause_for_message(NO_LOGS_PAUSE_MS);
        clear_left_panel();
        return;
    }
    for (;;) {
        set_text_cursor(1, 1);
        put_text(sjis(" ﾛｸﾞ･ﾌｧｲﾙ を選択"));
        int i = select_log_file(run.selection, n, list, LIST_BASE_ROW);
        if (i == 0) break;
        const std::string& name = list.names[size_t(i - 1)];
        std::string path = "GPSLG\\" + name;
        auto file = platform::open_input_file(path, MAX_LOG_FILE_BYTES);
        if (!file) {
            // The window closes at once: the terminal keeps the reason.
            platform::print_to_terminal("cannot open the track log " + platform::cp932_to_utf8(path) + " (" +
                                        platform::last_open_error() + ")");
            put_text(sjis("ファイルが見つかりません\n"));
            platform::end_program(1);
        }
        show_recall_header(name);
        replay(*file, run);
        // A log that grew past its limit while it was replayed, or could not be read on.
        if (file->failed()) platform::print_to_terminal("the replay stopped: " + file->failure());
        file.reset();
        set_text_cursor(20, 3);
        put_text("[Completed]\n");
        set_text_cursor(21, 3);
        put_text("[esc] to MENU");
        while (wait_key() != KEY_ESC) {
        }
        clear_left_panel();
    }
    clear_left_panel();
}
