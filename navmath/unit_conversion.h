#pragma once
// The units instruments send, into the ones orika shows (knots, metres), by
// their definitions; the arithmetic in long double, the result a float.
#include "navmath/course.h"

constexpr long double METRES_PER_FOOT = 0.3048L;
constexpr long double METRES_PER_FATHOM = 1.8288L; // six feet
constexpr long double METRES_PER_STATUTE_MILE = 1609.344L;

inline float kmh_to_knots(float kmh) { return float(kmh * 1000.0L / METRES_PER_NAUTICAL_MILE); }
inline float metres_per_second_to_knots(float ms) { return float(ms * 3600.0L / METRES_PER_NAUTICAL_MILE); }
inline float mph_to_knots(float mph) { return float(mph * METRES_PER_STATUTE_MILE / METRES_PER_NAUTICAL_MILE); }
inline float feet_to_metres(float feet) { return float(feet * METRES_PER_FOOT); }
inline float fathoms_to_metres(float fathoms) { return float(fathoms * METRES_PER_FATHOM); }
