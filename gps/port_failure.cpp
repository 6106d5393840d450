#include "gps/port_failure.h"

#include <cstdio>
#include <string>

#include "gps/serial_driver.h"
#include "gps/serial_port.h"
#include "platform/console.h"
#include "platform/gps_source/gps_source.h"
#include "platform/readable_text.h"
#include "platform/text_encoding.h"
#include "screen/text_screen.h"

namespace {

// Rows 29 and 30 lie below the chart frame: the chart stays as it is.
constexpr int MESSAGE_ROW = 29;
constexpr int SOURCE_ROW = 30;
// One column short of the row's end: writing the last cell of the last row scrolls the screen.
constexpr int SOURCE_COLUMNS = platform::TEXT_COLUMNS - 1;

// The source's name in code page 932, cut to fit without halving a two-byte character.
std::string source_for_screen(const gps::SerialPort& port) {
    std::string text = platform::utf8_to_cp932(port.address.text);
    return text.substr(0, platform::cp932_bytes_within(text, SOURCE_COLUMNS));
}

void show_port_failure(const gps::SerialPort& port) {
    set_text_cursor(MESSAGE_ROW, 1);
    put_text(sjis("ポートを初期化できません"));
    set_text_cursor(SOURCE_ROW, 1);
    put_text(source_for_screen(port).c_str());
    wait_key();
    clear_bottom_line();
    set_text_cursor(SOURCE_ROW, 1);
    put_text(std::string(SOURCE_COLUMNS, ' ').c_str());
}

} // namespace

bool open_gps_port(gps::SerialPort& port, const chartview::ChartView& chart) {
    if (serial_open(port, &serial_config, chart)) return true;
    // The console's message, for a terminal that reads UTF-8, then what went wrong.
    std::fputs("ポートを初期化できません\n", stderr);
    platform::print_to_terminal(serial_open_error(port));
    show_port_failure(port);
    return false;
}
