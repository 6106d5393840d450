/*
 * Takes a single fix from the GPS port and shows it as text in the left panel and as a mark on the
 * chart. Control runs from opening the port through one sentence read to closing it; a sentence
 * that parses goes to show_fix, whose result becomes the port's last fix. Every other outcome
 * leaves that last fix as it was.
 */
#include "gps/current_position.h"

#include "gps/nmea_number.h"
#include "gps/nmea_reader.h"
#include "gps/port_failure.h"
#include "gps/serial_driver.h"
#include "navmath/angles.h"
#include "navmath/coordinate_text.h"
#include "navmath/decimal_text.h"
#include "platform/clock.h"
#include "platform/framebuffer.h"
#include "platform/text_encoding.h"
#include "screen/coordinate_print.h"
#include "screen/graphics.h"
#include "screen/text_screen.h"

namespace {

constexpr int FIX_MARK_COLOUR = platform::palette::LIGHT_RED;

void put_text_at(int row, int column, const char* text) {
    set_text_cursor(row, column);
    put_text(text);
}

// Prints the fix from row 4 downwards, marks it on the chart and returns the position in degrees
// for the caller to keep.
gps::FixPosition show_fix(const chartview::ChartView& chart, const RmcFields& fields, float magnetic_variation) {
    set_text_cursor(4, 1);
    print_text(" %s  Satelite", fields.utc_time);
    put_text_at(6, 2, "Position    ");
    float latitude = parse_nmea_latitude(fields.lat_text, fields.lat_hemisphere);
    set_text_cursor(8, 4);
    print_latitude(latitude);
    float longitude = parse_nmea_longitude(fields.lon_text, fields.lon_hemisphere);
    set_text_cursor(9, 3);
    print_longitude(longitude);

    // A receiver standing still often leaves the course (some also the speed)
    // empty: dashes in the number's cells, never a value it did not send.
    bool has_course = is_nmea_number(fields.course_text);
    // Converted even when the field holds no number; has_course keeps such a value off the screen
    // in both course rows.
    float course = float(read_decimal(fields.course_text));
    set_text_cursor(11, 3);
    if (has_course)
        print_text(sjis("Tr.Co   %03.0f ﾟ"), double(course));
    else
        put_text(sjis("Tr.Co   --- ﾟ"));
    set_text_cursor(12, 3);
    if (has_course) {
        // Variation counts east as positive, so it is subtracted: a true course of 3 with 7 east
        // gives -4, which is brought round to 356.
        float magnetic_course = normalize_360(float(static_cast<long double>(course) - magnetic_variation));
        print_text(sjis("Mg.Co   %03.0f ﾟ"), double(magnetic_course));
    } else {
        put_text(sjis("Mg.Co   --- ﾟ"));
    }
    set_text_cursor(13, 3);
    // Speed is tested apart from the course, since a receiver may send one without the other.
    if (is_nmea_number(fields.speed_text))
        print_text("Speed  %04.1f kt", double(float(read_decimal(fields.speed_text))));
    else
        put_text("Speed  --.- kt");

    // Outside the chart window the circles are clipped away: no mark.
    int x = lon_to_x(chart, longitude), y = lat_to_y(chart, latitude);
    // Two circles of radius 1 and 2 about the same pixel make one small, thick mark.
    draw_circle(x, y, 1, FIX_MARK_COLOUR);
    draw_circle(x, y, 2, FIX_MARK_COLOUR);
    return {latitude, longitude};
}

} // namespace

void show_current_position(const chartview::ChartView& chart, gps::SerialPort& port, float& magnetic_variation) {
    // Nothing has been drawn or cleared yet, so a port that does not open leaves panel and top
    // line to open_gps_port.
    if (!open_gps_port(port, chart)) return;
    clear_top_line();
    clear_left_panel();
    put_text_at(1, 22, sjis("***           ［ＧＰＳ確定位置］　ONE SHOT       ***\n"));
    put_text_at(2, 1, " GPS FIX ONE SHOT  ");
    put_text_at(4, 1, " Waiting GPS signal");

    NmeaSentence sentence;
    switch (read_rmc_sentence(port, sentence)) {
    case RMC_READ_OK: {
        RmcFields fields;
        // parse_rmc receives magnetic_variation by reference and runs first, so show_fix already
        // works with a variation sent in this very sentence.
        if (parse_rmc(sentence.view(), fields, magnetic_variation))
            port.last_fix = show_fix(chart, fields, magnetic_variation);
        else
            put_text_at(4, 1, " Signal N.A.       ");
        // Printed whether or not the sentence held a usable fix; the time is this computer's
        // clock, while row 4 shows the receiver's UTC.
        set_text_cursor(3, 1);
        print_text(" %s  Renewed", platform::clock_text(platform::clock_now_seconds()).c_str());
        break;
    }
    case RMC_READ_TIMEOUT: put_text_at(4, 1, " No GPS Signal     "); break;
    default: break; // Escape: the waiting text stays
    }

    // Each case of the switch breaks to here, so the port is closed after a fix, a time-out and
    // Escape alike.
    serial_close(port, &serial_config);
    clear_top_line();
}
