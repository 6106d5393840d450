// MWV and MTW: the wind and the water.
#include "gps/instrument_sentences.h"
#include "gps/nmea_fields.h"
#include "navmath/unit_conversion.h"

namespace gps {
namespace {

enum MwvField { MWV_ANGLE = 1, MWV_REFERENCE = 2, MWV_SPEED = 3, MWV_UNIT = 4, MWV_STATUS = 5, MWV_FIELDS = 5 };
enum MtwField { MTW_TEMPERATURE = 1, MTW_UNIT = 2, MTW_FIELDS = 2 };

// Brings a speed to knots by its unit letter: 18.52 with K gives 10. A missing number or another
// letter gives an unknown speed, not zero.
Measured wind_speed_in_knots(std::string_view number, std::string_view unit) {
    Measured speed = field_number(number);
    if (!speed) return std::nullopt;
    if (unit == "N") return speed;
    if (unit == "K") return kmh_to_knots(*speed);
    if (unit == "M") return metres_per_second_to_knots(*speed);
    if (unit == "S") return mph_to_knots(*speed);
    return std::nullopt;
}

} // namespace

// Both refusals come before the first store, so a false return leaves out untouched. Angle and
// speed may each be unknown in a sentence that is accepted.
bool parse_mwv(std::string_view sentence, MwvFields& out) {
    NmeaFields f;
    if (!split_sentence_of_type(sentence, "MWV", MWV_FIELDS, f) || f[MWV_STATUS] != "A") return false;
    if (f[MWV_REFERENCE] != "R" && f[MWV_REFERENCE] != "T") return false;
    // Past the check above the reference is R or T, so false here means relative wind.
    out.true_wind = f[MWV_REFERENCE] == "T";
    out.angle_deg = field_number(f[MWV_ANGLE]);
    out.speed_kt = wind_speed_in_knots(f[MWV_SPEED], f[MWV_UNIT]);
    return true;
}

bool parse_mtw(std::string_view sentence, MtwFields& out) {
    NmeaFields f;
    if (!split_sentence_of_type(sentence, "MTW", MTW_FIELDS, f)) return false;
    Measured temperature = field_signed_number(f[MTW_TEMPERATURE]);
    // An empty unit counts as Celsius; any other letter makes the temperature unknown, though the
    // sentence is still accepted.
    out.temperature_c = f[MTW_UNIT] == "C" || f[MTW_UNIT].empty() ? temperature : std::nullopt;
    return true;
}

} // namespace gps
