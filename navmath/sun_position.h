#pragma once
// Where the sun stands for an observer: the low-precision solar position of
// Meeus's Astronomical Algorithms (chapter 25) as NOAA's solar calculator uses it,
// good to about 0.01 degree from 1900 to 2100. Enough to tell day from twilight.
#include <cstdint>

// The sun's geometric altitude above the horizon in degrees (no refraction, the
// centre of the disc) at a moment in seconds since 1970 UTC, seen from a
// latitude (north positive) and longitude (east positive) in degrees.
double sun_altitude_deg(int64_t unix_seconds, double lat_deg, double lon_deg);
