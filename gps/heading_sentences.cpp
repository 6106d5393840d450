// HDT, HDM and HDG: the heading.
#include "gps/instrument_sentences.h"
#include "gps/nmea_fields.h"
#include "navmath/angles.h"

namespace gps {
namespace {

// HDT and HDM share one layout, a number and its unit letter, and so one set of indexes and one
// parser.
enum HeadingField { HEADING = 1, HEADING_UNIT = 2, HEADING_FIELDS = 2 };
enum HdgField { HDG_SENSOR = 1, HDG_DEVIATION = 2, HDG_DEVIATION_SIDE = 3, HDG_VARIATION = 4, HDG_VARIATION_SIDE = 5,
                HDG_FIELDS = 5 };

// A number of degrees with its E or W, east positive; unknown without the letter.
Measured east_positive(std::string_view number, std::string_view side) {
    // 7.5 with W gives -7.5. A number without a valid letter is dropped, since taking it as east
    // could be wrong by twice its size.
    Measured degrees = field_number(number);
    if (!degrees || (side != "E" && side != "W")) return std::nullopt;
    return side == "W" ? -*degrees : *degrees;
}

// The type picks the sentence and the unit letter guards the number: true with an unknown heading
// means the right sentence without a usable value.
bool parse_heading(std::string_view sentence, std::string_view type, char unit, HeadingFields& out) {
    NmeaFields f;
    if (!split_sentence_of_type(sentence, type, HEADING_FIELDS, f)) return false;
    out.heading_deg = field_number_in(f[HEADING], f[HEADING_UNIT], unit);
    return true;
}

} // namespace

bool parse_hdt(std::string_view sentence, HeadingFields& out) { return parse_heading(sentence, "HDT", 'T', out); }
bool parse_hdm(std::string_view sentence, HeadingFields& out) { return parse_heading(sentence, "HDM", 'M', out); }

bool parse_hdg(std::string_view sentence, HdgFields& out) {
    NmeaFields f;
    if (!split_sentence_of_type(sentence, "HDG", HDG_FIELDS, f)) return false;
    out.sensor_heading_deg = field_number(f[HDG_SENSOR]);
    out.deviation_deg = east_positive(f[HDG_DEVIATION], f[HDG_DEVIATION_SIDE]);
    // Only reported: the headings set here stay magnetic, and a true heading is left to the
    // caller.
    out.variation_deg = east_positive(f[HDG_VARIATION], f[HDG_VARIATION_SIDE]);
    // Stands when no deviation is known; an unknown sensor heading makes this one unknown too.
    out.magnetic_heading_deg = out.sensor_heading_deg;
    // East deviation is added: a sensor heading of 358 with 5 east makes 363, brought round to 3.
    if (out.sensor_heading_deg && out.deviation_deg)
        out.magnetic_heading_deg = normalize_360(float((long double)*out.sensor_heading_deg + *out.deviation_deg));
    return true;
}

} // namespace gps
