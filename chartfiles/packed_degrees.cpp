#include "chartfiles/packed_degrees.h"

#include "navmath/angles.h"
#include "navmath/decimal_text.h"

float read_packed_degrees(const char* field) { return dmm_to_degrees(float(read_decimal(field))); }

float east_longitude(float lon) { return lon < 0 ? float((long double)lon + 360.0L) : lon; }
