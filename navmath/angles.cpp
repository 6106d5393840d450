/*
 * Truncates towards zero (-2.7 gives -2) and wraps angles by subtracting whole turns (-90 gives
 * 270).
 */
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

