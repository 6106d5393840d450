/*
 * Cuts light file lines into fixed-size text fields and reads the count, leaving the coordinates
 * as text for the caller to convert.
 */
#include "chartfiles/light_record.h"

#include <algorithm>

#include "chartfiles/field_splitter.h"
#include "navmath/decimal_text.h"

void split_light_record(const char* line, LightRecord& r) {
    split_fields(line, {{r.code, sizeof r.code},
                        {r.name, sizeof r.name},
                        {r.lat, sizeof r.lat},
                        {r.lon, sizeof r.lon},
                        {r.detail1, sizeof r.detail1},
                        {r.detail2, sizeof r.detail2},
                        {r.detail3, sizeof r.detail3}});
}

int16_t read_light_count(const char* line) {
    char count[7];
    split_fields(line, {{count, sizeof count}});
    // Clamped before narrowing: 40000 becomes 32767, where the cast alone would give -25536.
    return int16_t(std::clamp<long>(read_leading_integer(count), INT16_MIN, INT16_MAX));
}
