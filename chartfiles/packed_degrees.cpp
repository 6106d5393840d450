/*
 * Turns a field's packed text into degrees by way of read_decimal.
 */
#include "chartfiles/packed_degrees.h"

#include "navmath/angles.h"
#include "navmath/decimal_text.h"

float read_packed_degrees(const char* field) { return dmm_to_degrees(float(read_decimal(field))); }
