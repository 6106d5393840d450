#include "navmath/angles.h"

#include <cmath>
#include <cstdint>

float trunc_float(float x) {
    double whole = std::floor(std::fabs(double(x)));
    return x < 0 ? float(-whole) : float(whole);
}

float normalize_360(float angle) {
    long double a = angle;
    long double turns = std::floor(double(a / 360.0L));
    return float(a - turns * 360.0L);
}

float dmm_to_degrees(float packed) {
    // Defined as ((x - t) / 6) * 10 + t in 80-bit arithmetic. Computed as below in
    // double, it gives the very same float for every one of the 2^32 inputs (checked
    // exhaustively: the exact value never lies near enough to a float rounding
    // boundary for the smaller precision to matter), at a fraction of the cost;
    // every coast point comes through here twice.
    double x = packed;
    double magnitude = std::fabs(x);
    constexpr double EXACT_INTEGERS = 9007199254740992.0; // 2^53
    double t = magnitude < EXACT_INTEGERS ? double(int64_t(magnitude)) : double(trunc_float(packed));
    if (x < 0 && magnitude < EXACT_INTEGERS) t = -t;
    return float((x - t) * (5.0 / 3.0) + t);
}
