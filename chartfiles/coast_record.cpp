/*
 * Turns one line into a record, by the plain reading when that accepts the line, otherwise through
 * two text fields.
 */
#include "chartfiles/coast_record.h"

#include "chartfiles/field_splitter.h"
#include "chartfiles/plain_coast_line.h"
#include "navmath/decimal_text.h"

namespace {
// Room for 13 characters and the NUL; split_fields cuts a longer field.
constexpr int FIELD_SIZE = 14;
} // namespace

CoastRecord read_coast_record(const char* line) {
    double packed_lat, packed_lon;
    if (!read_plain_coast_line(line, packed_lat, packed_lon)) {
        char lat_text[FIELD_SIZE], lon_text[FIELD_SIZE];
        split_fields(line, {{lat_text, FIELD_SIZE}, {lon_text, FIELD_SIZE}});
        packed_lat = read_decimal(lat_text);
        packed_lon = read_decimal(lon_text);
    }
    return packed_coast_record(packed_lat, packed_lon);
}
