#pragma once
// The numeric helpers the whole program shares. Floats in and out; the arithmetic
// inside is 80-bit extended, floor and fabs in double, as the worked values need.

float trunc_float(float x);
// The angle reduced to 0 <= a < 360 (a tiny negative angle rounds to 360.0).
float normalize_360(float angle);
// Packed degrees and minutes (139.1 is 139 deg 10 min) to decimal degrees.
float dmm_to_degrees(float packed);

constexpr double DEG_TO_RAD = 0.0174532925199433;
constexpr double RAD_TO_DEG = 57.29577951308232;
