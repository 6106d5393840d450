#include "chartfiles/plain_coast_line.h"

#include <cstdint>

namespace {

// A field is cut after 13 characters; a number within them is never cut.
constexpr long MAX_NUMBER_LENGTH = 13;
// Fifteen digits keep the mantissa an exact double, so that one division by an
// exact power of ten is the correctly rounded value, as the general reader has it.
constexpr long MAX_DIGITS = 15;
constexpr double POWERS_OF_TEN[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool plain_number(const char*& p, double& value) {
    const char* start = p;
    bool negative = *p == '-';
    if (negative) ++p;
    const char* digits = p;
    uint64_t mantissa = 0;
    for (unsigned d; (d = unsigned(*p - '0')) < 10; ++p) mantissa = mantissa * 10 + d;
    long count = p - digits;
    long decimals = 0;
    if (*p == '.') {
        const char* fraction = ++p;
        for (unsigned d; (d = unsigned(*p - '0')) < 10; ++p) mantissa = mantissa * 10 + d;
        decimals = p - fraction;
        count += decimals;
    }
    if (count == 0 || count > MAX_DIGITS || p - start > MAX_NUMBER_LENGTH || *p == 'e' || *p == 'E') return false;
    value = double(mantissa) / POWERS_OF_TEN[decimals];
    if (negative) value = -value;
    return true;
}

} // namespace

bool read_plain_coast_line(const char* line, double& lat, double& lon) {
    const char* p = line;
    double first, second;
    if (!plain_number(p, first) || *p != ',') return false;
    ++p;
    if (!plain_number(p, second)) return false;
    lat = first;
    lon = second;
    return true;
}
