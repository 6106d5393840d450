#include <cstring>

#include "gps/nmea_reader.h"
#include "navmath/decimal_text.h"

namespace {

constexpr int RMC_SLOTS = 15;

// Slot numbers of the standard layout when no field is empty.
enum Slot { TIME = 1, STATUS = 2, LAT = 3, LAT_HEMI = 4, LON = 5, LON_HEMI = 6, SPEED = 7, COURSE = 8, VARIATION = 10, VARIATION_HEMI = 11 };

using SlotTable = char[RMC_SLOTS][RMC_FIELD_SIZE];

// The sentence's comma-separated tokens; a run of commas counts as one separator,
// so empty fields give no token and later fields move up. Longer tokens are cut to
// their slot, tokens after the last slot are ignored, missing ones read as empty.
void split_tokens(const char* sentence, SlotTable& slots) {
    std::memset(slots, 0, sizeof slots);
    const char* p = sentence;
    for (int n = 0; n < RMC_SLOTS; ++n) {
        while (*p == ',') ++p;
        if (!*p) break;
        char* out = slots[n];
        int length = 0;
        for (; *p && *p != ','; ++p)
            if (length < RMC_FIELD_SIZE - 1) out[length++] = *p;
    }
}

void copy_letter(char* out, const char* token) {
    out[0] = token[0];
    out[1] = '\0';
}

} // namespace

void format_utc_time(const char* time_field, char* out) {
    // Characters past the end of a short field are taken as the end of the text.
    char in[6] = {};
    for (int i = 0; i < 6 && time_field[i]; ++i) in[i] = time_field[i];
    out[0] = in[0];
    out[1] = in[1];
    out[2] = ':';
    out[3] = in[2];
    out[4] = in[3];
    out[5] = ':';
    out[6] = in[4];
    out[7] = in[5];
    out[8] = '\0';
}

int parse_rmc(RmcFields* fields, float* magnetic_variation) {
    SlotTable slot;
    split_tokens(rmc_sentence, slot);
    format_utc_time(slot[TIME], fields->utc_time);
    bool valid = slot[STATUS][0] == 'A' && slot[LAT][4] == '.' && slot[LON][5] == '.';
    if (!valid) return 0;
    std::memcpy(fields->lat_text, slot[LAT], RMC_FIELD_SIZE);
    copy_letter(fields->lat_hemisphere, slot[LAT_HEMI]);
    std::memcpy(fields->lon_text, slot[LON], RMC_FIELD_SIZE);
    copy_letter(fields->lon_hemisphere, slot[LON_HEMI]);
    std::memcpy(fields->speed_text, slot[SPEED], RMC_FIELD_SIZE);
    std::memcpy(fields->course_text, slot[COURSE], RMC_FIELD_SIZE);
    if (slot[VARIATION][0] != '\0' && slot[VARIATION][0] != '*') {
        float variation = float(read_decimal(slot[VARIATION]));
        *magnetic_variation = slot[VARIATION_HEMI][0] == 'W' ? -variation : variation;
    }
    return 1;
}
