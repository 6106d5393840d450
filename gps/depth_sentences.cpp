// DBT and DPT: the depth of water.
#include "gps/instrument_sentences.h"
#include "gps/nmea_fields.h"
#include "navmath/unit_conversion.h"

namespace gps {
namespace {

// The values index the split fields; DBT_FIELDS is the field count handed to the splitter.
enum DbtField { FEET = 1, FEET_UNIT = 2, METRES = 3, METRES_UNIT = 4, FATHOMS = 5, FATHOMS_UNIT = 6,
                DBT_FIELDS = 6 };
enum DptField { DPT_DEPTH = 1, DPT_OFFSET = 2, DPT_FIELDS = 2 };

} // namespace

// Metres win, then feet, then fathoms: with the metres empty, 10 feet give 3.048 m. True means the
// sentence was a DBT; the depth may still be unknown.
bool parse_dbt(std::string_view sentence, DbtFields& out) {
    NmeaFields f;
    if (!split_sentence_of_type(sentence, "DBT", DBT_FIELDS, f)) return false;
    out.depth_m = field_number_in(f[METRES], f[METRES_UNIT], 'M');
    if (!out.depth_m)
        if (Measured feet = field_number_in(f[FEET], f[FEET_UNIT], 'f')) out.depth_m = feet_to_metres(*feet);
    // Tested again because the feet may have filled the depth just above.
    if (!out.depth_m)
        if (Measured fathoms = field_number_in(f[FATHOMS], f[FATHOMS_UNIT], 'F'))
            out.depth_m = fathoms_to_metres(*fathoms);
    return true;
}

bool parse_dpt(std::string_view sentence, DptFields& out) {
    NmeaFields f;
    if (!split_sentence_of_type(sentence, "DPT", DPT_FIELDS, f)) return false;
    out.depth_m = field_number(f[DPT_DEPTH]);
    // The offset may be negative, hence the signed reader; it is handed on separately and not
    // added to the depth.
    out.offset_m = field_signed_number(f[DPT_OFFSET]);
    return true;
}

} // namespace gps
