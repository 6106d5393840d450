// VTG and VHW: speed and course over the ground, speed through the water.
#include "gps/instrument_sentences.h"
#include "gps/nmea_fields.h"
#include "navmath/unit_conversion.h"

namespace gps {
namespace {

// Both sentences lay out two angles and two speeds, each with its unit letter.
enum SpeedField { FIRST_ANGLE = 1, FIRST_ANGLE_UNIT = 2, SECOND_ANGLE = 3, SECOND_ANGLE_UNIT = 4, KNOTS = 5,
                  KNOTS_UNIT = 6, KMH = 7, KMH_UNIT = 8, MODE = 9, SPEED_FIELDS = 8 };

Measured speed_in_knots(const NmeaFields& f) {
    if (Measured knots = field_number_in(f[KNOTS], f[KNOTS_UNIT], 'N')) return knots;
    if (Measured kmh = field_number_in(f[KMH], f[KMH_UNIT], 'K')) return kmh_to_knots(*kmh);
    return std::nullopt;
}

} // namespace

bool parse_vtg(std::string_view sentence, VtgFields& out) {
    NmeaFields f;
    if (!split_sentence_of_type(sentence, "VTG", SPEED_FIELDS, f) || f[MODE] == "N") return false;
    out.course_true_deg = field_number_in(f[FIRST_ANGLE], f[FIRST_ANGLE_UNIT], 'T');
    out.course_magnetic_deg = field_number_in(f[SECOND_ANGLE], f[SECOND_ANGLE_UNIT], 'M');
    out.speed_kt = speed_in_knots(f);
    return true;
}

bool parse_vhw(std::string_view sentence, VhwFields& out) {
    NmeaFields f;
    if (!split_sentence_of_type(sentence, "VHW", SPEED_FIELDS, f)) return false;
    out.speed_kt = speed_in_knots(f);
    return true;
}

} // namespace gps
