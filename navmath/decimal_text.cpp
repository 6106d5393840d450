#include "navmath/decimal_text.h"

#include <charconv>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <limits>

namespace {

bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

const char* skip_space_and_sign(const char* p, bool& negative) {
    while (is_space(*p)) ++p;
    negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    return p;
}

// from_chars leaves the value alone when it overflows or underflows; which of
// the two it was follows from the decimal magnitude of the first nonzero digit
// (the two ranges are hundreds of decades apart, so a rough figure decides).
double out_of_range_value(const char* p, const char* end) {
    long long magnitude = 0;
    bool seen_point = false;
    bool seen_nonzero = false;
    for (; p < end && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            seen_point = true;
        } else if (seen_nonzero) {
            if (!seen_point) ++magnitude;
        } else if (*p != '0') {
            seen_nonzero = true;
        } else if (seen_point) {
            --magnitude;
        }
    }
    long long exponent = 0;
    if (p < end) {
        ++p;
        bool negative_exponent = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        for (; p < end; ++p) {
            if (exponent < 1'000'000'000LL) exponent = exponent * 10 + (*p - '0');
        }
        if (negative_exponent) exponent = -exponent;
    }
    return magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

constexpr int MAX_FAST_DIGITS = 19;
constexpr uint64_t MAX_EXACT_MANTISSA = uint64_t(1) << 53;
constexpr double POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int MAX_EXACT_POWER = 22;

// Ten to the 22nd is the largest power of ten a double holds exactly. Where
// doubles are computed in wider registers (x87) the single rounding is not
// guaranteed, and everything goes the long way.
bool fast_path_applies(uint64_t mantissa, long digit_count, int scale) {
    return FLT_EVAL_METHOD == 0 && digit_count <= MAX_FAST_DIGITS && mantissa <= MAX_EXACT_MANTISSA &&
           scale >= -MAX_EXACT_POWER && scale <= MAX_EXACT_POWER;
}

}  // namespace

double read_decimal(const char* text) {
    bool negative;
    const char* start = skip_space_and_sign(text, negative);

    // The digits go into a 64-bit mantissa on the way, for the fast path below;
    // with more than 19 of them it wraps and is not used.
    uint64_t mantissa = 0;
    const char* p = start;
    for (unsigned d; (d = unsigned(*p - '0')) < 10; ++p) mantissa = mantissa * 10 + d;
    long digit_count = p - start;
    int scale = 0;
    if (*p == '.') {
        const char* fraction = ++p;
        for (unsigned d; (d = unsigned(*p - '0')) < 10; ++p) mantissa = mantissa * 10 + d;
        digit_count += p - fraction;
        scale = -int(p - fraction);
    }
    if (digit_count == 0) return 0.0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        bool negative_exponent = *q == '-';
        if (*q == '+' || *q == '-') ++q;
        if (is_digit(*q)) {
            int exponent = 0;
            for (; is_digit(*q); ++q) {
                if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
            }
            scale += negative_exponent ? -exponent : exponent;
            p = q;
        }
    }

    double value;
    if (fast_path_applies(mantissa, digit_count, scale)) {
        // Both operands are exact doubles, so the one rounding of the product or
        // quotient is the correctly rounded result.
        value = scale < 0 ? double(mantissa) / POWERS_OF_TEN[-scale] : double(mantissa) * POWERS_OF_TEN[scale];
    } else {
        auto result = std::from_chars(start, p, value, std::chars_format::general);
        if (result.ec == std::errc::result_out_of_range) value = out_of_range_value(start, p);
    }
    return negative ? -value : value;
}

long read_leading_integer(const char* text) {
    bool negative;
    const char* p = skip_space_and_sign(text, negative);
    // Accumulate towards the sign so that LONG_MIN itself is reachable.
    long value = 0;
    for (; is_digit(*p); ++p) {
        int digit = *p - '0';
        if (negative) {
            if (value < (LONG_MIN + digit) / 10) return LONG_MIN;
            value = value * 10 - digit;
        } else {
            if (value > (LONG_MAX - digit) / 10) return LONG_MAX;
            value = value * 10 + digit;
        }
    }
    return value;
}
