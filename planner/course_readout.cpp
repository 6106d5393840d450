/*
 * Computes the leg from the state's start point to the pointer, stores it in the state and prints
 * it on the status line.
 */
#include "planner/course_readout.h"

#include "navmath/angles.h"
#include "navmath/mid_latitude_sailing.h"
#include "platform/text_encoding.h"
#include "screen/text_screen.h"

void show_course_to_cursor(PlannerState& state, float lat, float lon, float variation) {
    LegCourse leg = mid_latitude_sailing(state.from_lat, state.from_lon, lat, lon);
    // Stored as a true course; variation is taken off only for the printed values.
    state.leg_course = leg.course;
    state.leg_distance = leg.distance;
    float magnetic = normalize_360(float((long double)leg.course - variation));
    // Wrapped after the half turn is added: course 270 with variation -7 gives 277, and 457
    // becomes 97.
    float reverse = normalize_360(float((long double)leg.course - variation + 180.0L));
    set_text_cursor(29, 47);
    print_text(sjis("Mg.CO %3.0fﾟ Rv.CO %3.0fﾟ Dist%6.2f'"), double(magnetic), double(reverse),
               double(leg.distance));
}
