/*
 * Turns a leg's true course, the variation and the speed into panel lines, setting the cursor
 * before each.
 */
#include "track/course_readout.h"

#include "navmath/angles.h"
#include "platform/text_encoding.h"
#include "screen/text_screen.h"

void show_course_and_speed(int column, float course, float magnetic_variation, float speed_kt) {
    set_text_cursor(13, column);
    print_text(sjis("True Co. %03.0fﾟ"), double(course));
    set_text_cursor(14, column);
    // A west variation is negative, so it is added.
    float magnetic = normalize_360(float(static_cast<long double>(course) - magnetic_variation));
    // Normalizing keeps the figure within one turn: 002 true with 6 E gives -4, shown as 356.
    print_text(sjis("Magn.Co. %03.0fﾟ"), double(magnetic));
    set_text_cursor(16, column);
    print_text("Speed  %04.1f kt\n", double(speed_kt));
}
