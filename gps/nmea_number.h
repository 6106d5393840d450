#pragma once
// Whether a field holds a number as NMEA writes them: digits with at most one
// decimal point, no sign. Anything else (empty, a letter, a second point) is not a
// measurement and must not be shown or used as one.
#include <string_view>

inline bool is_nmea_number(std::string_view text) {
    bool digit = false, point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}
