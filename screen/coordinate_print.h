#pragma once
// Latitude and longitude readouts at the text cursor, which the caller has
// placed, in the forms of navmath/coordinate_text.h.

void print_latitude(float latitude);
void print_longitude(float longitude);
void print_latitude_coarse(float latitude);
void print_longitude_coarse(float longitude);
void print_latitude_spaced(float latitude);
void print_longitude_spaced(float longitude);
