#include "navmath/decimal_text.h"

#include <charconv>
#include <climits>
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

const char* skip_digits(const char* p) {
    while (is_digit(*p)) ++p;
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

}  // namespace

double read_decimal(const char* text) {
    bool negative;
    const char* start = skip_space_and_sign(text, negative);
    const char* p = skip_digits(start);
    bool has_digits = p != start;
    if (*p == '.') {
        const char* fraction = p + 1;
        p = skip_digits(fraction);
        has_digits = has_digits || p != fraction;
    }
    if (!has_digits) return 0.0;
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        const char* exponent_end = skip_digits(q);
        if (exponent_end != q) p = exponent_end;
    }
    double value = 0.0;
    auto result = std::from_chars(start, p, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) value = out_of_range_value(start, p);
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
