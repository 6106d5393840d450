/*
 * Formats a latitude or longitude into a local buffer and prints it with put_text. Each public
 * function only picks a coordinate form and passes it to the helper for its axis, so both the
 * formatting call and the output are in one place per axis.
 */
#include "screen/coordinate_print.h"

#include <cstddef>

#include "navmath/coordinate_text.h"
#include "screen/text_screen.h"

namespace {

constexpr size_t DISPLAY_TEXT_SIZE = 64;

void print_latitude_form(float latitude, CoordinateForm form) {
    char text[DISPLAY_TEXT_SIZE];
    // sizeof gives the full 64 bytes only while text is an array here; on a pointer parameter it
    // would give the pointer's size.
    format_latitude(text, sizeof text, latitude, form);
    put_text(text);
}

void print_longitude_form(float longitude, CoordinateForm form) {
    char text[DISPLAY_TEXT_SIZE];
    format_longitude(text, sizeof text, longitude, form);
    put_text(text);
}

} // namespace

void print_latitude(float latitude) { print_latitude_form(latitude, CoordinateForm::display); }
void print_longitude(float longitude) { print_longitude_form(longitude, CoordinateForm::display); }
void print_latitude_coarse(float latitude) { print_latitude_form(latitude, CoordinateForm::coarse); }
void print_longitude_coarse(float longitude) { print_longitude_form(longitude, CoordinateForm::coarse); }
void print_latitude_spaced(float latitude) { print_latitude_form(latitude, CoordinateForm::spaced); }
void print_longitude_spaced(float longitude) { print_longitude_form(longitude, CoordinateForm::spaced); }
