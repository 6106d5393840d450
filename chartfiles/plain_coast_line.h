#pragma once
// The common shape of a coast file line, read in one pass: "[-]digits[.digits],"
// then "[-]digits[.digits]" and the line's end. Chart drawing reads hundreds of
// thousands of these; anything else goes the general way (fields, then numbers).
// Inline, as the parse of a chart file spends most of its time here.
#include <cstddef>
#include <cstdint>

// A number of the shape is at most 13 characters (a field is cut there), so the
// reading looks at no more than this many bytes of a line, and at none past the
// byte that ends the shape (a NUL, a line feed or any other).
constexpr size_t PLAIN_LINE_REACH = 28;

namespace plain_coast_line {

// Its digits (at most 13) make an exact double, so that one division by an exact
// power of ten is the correctly rounded value, as the general reader has it.
constexpr long MAX_NUMBER_LENGTH = 13;
constexpr double POWERS_OF_TEN[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13};

// A digit's value; 10 or more for any other byte.
inline unsigned digit_value(char c) { return unsigned(static_cast<unsigned char>(c)) - '0'; }

// The number at p; past it, or null when there is none of the shape there.
inline const char* read_number(const char* p, double& value) {
    const char* const start = p;
    const char* const limit = start + MAX_NUMBER_LENGTH + 1; // a number still going here is too long
    const bool negative = *p == '-';
    p += negative;
    const char* const digits = p;
    uint64_t mantissa = 0;
    for (unsigned d; p < limit && (d = digit_value(*p)) < 10; ++p) mantissa = mantissa * 10 + d;
    long count = p - digits;
    long decimals = 0;
    if (p < limit && *p == '.') {
        const char* const fraction = ++p;
        for (unsigned d; p < limit && (d = digit_value(*p)) < 10; ++p) mantissa = mantissa * 10 + d;
        decimals = p - fraction;
        count += decimals;
    }
    if (count == 0 || p >= limit || *p == 'e' || *p == 'E') return nullptr;
    value = double(mantissa) / POWERS_OF_TEN[decimals];
    if (negative) value = -value;
    return p;
}

} // namespace plain_coast_line

// Both packed numbers of such a line, exactly as the general reading gives them,
// and where the second number ends; null when the line has another shape (then
// nothing is written).
inline const char* read_plain_coast_line(const char* line, double& lat, double& lon) {
    double first, second;
    const char* p = plain_coast_line::read_number(line, first);
    if (!p || *p != ',') return nullptr;
    p = plain_coast_line::read_number(p + 1, second);
    if (!p) return nullptr;
    lat = first;
    lon = second;
    return p;
}
