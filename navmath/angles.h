#pragma once
// The numeric helpers the whole program shares. Floats in and out; the arithmetic
// inside is 80-bit extended, floor and fabs in double, as the worked values need.
#include <cmath>
#include <cstdint>

float trunc_float(float x);
// The angle reduced to 0 <= a < 360 (a tiny negative angle rounds to 360.0).
float normalize_360(float angle);
// Packed degrees and minutes (139.1 is 139 deg 10 min) to decimal degrees.
// Inline: every coast point comes through here twice when a chart file is parsed.
inline float dmm_to_degrees(float packed) {
    // Defined as ((x - t) / 6) * 10 + t in 80-bit arithmetic. Computed as below in
    // double, it gives the very same float for every one of the 2^32 inputs (checked
    // exhaustively: the exact value never lies near enough to a float rounding
    // boundary for the smaller precision to matter), at a fraction of the cost.
    double x = packed;
    double magnitude = std::fabs(x);
    constexpr double EXACT_INTEGERS = 9007199254740992.0; // 2^53
    double t = magnitude < EXACT_INTEGERS ? double(int64_t(magnitude)) : double(trunc_float(packed));
    if (x < 0 && magnitude < EXACT_INTEGERS) t = -t;
    return float((x - t) * (5.0 / 3.0) + t);
}

constexpr double DEG_TO_RAD = 0.0174532925199433;
constexpr double RAD_TO_DEG = 57.29577951308232;
