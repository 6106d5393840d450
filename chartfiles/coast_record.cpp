#include "chartfiles/coast_record.h"

#include "chartfiles/field_splitter.h"
#include "chartfiles/packed_degrees.h"
#include "chartfiles/plain_coast_line.h"
#include "navmath/angles.h"

namespace {
constexpr int FIELD_SIZE = 14;
constexpr float BREAK_LATITUDE = 89.0f;
} // namespace

CoastRecord read_coast_record(const char* line) {
    float lat, lon;
    double packed_lat, packed_lon;
    if (read_plain_coast_line(line, packed_lat, packed_lon)) {
        lat = dmm_to_degrees(float(packed_lat));
        lon = east_longitude(dmm_to_degrees(float(packed_lon)));
    } else {
        char lat_text[FIELD_SIZE], lon_text[FIELD_SIZE];
        split_fields(line, {{lat_text, FIELD_SIZE}, {lon_text, FIELD_SIZE}});
        lat = read_packed_degrees(lat_text);
        lon = east_longitude(read_packed_degrees(lon_text));
    }
    return {lat, lon, lat > BREAK_LATITUDE};
}
