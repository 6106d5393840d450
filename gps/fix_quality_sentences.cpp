// GGA and GSA: how good the fix is.
#include "gps/instrument_sentences.h"
#include "gps/nmea_fields.h"

namespace gps {
namespace {

// Only the fields read here have names; the last value in each list is the count for the splitter,
// so GSA jumps from 2 to 15.
enum GgaField { GGA_QUALITY = 6, GGA_SATELLITES = 7, GGA_HDOP = 8, GGA_FIELDS = 14 };
enum GsaField { GSA_FIX_MODE = 2, GSA_PDOP = 15, GSA_HDOP = 16, GSA_VDOP = 17, GSA_FIELDS = 17 };

} // namespace

// An empty field does not refuse the sentence: true says it was a GGA, and a caller must test each
// value before using it.
bool parse_gga(std::string_view sentence, GgaFields& out) {
    NmeaFields f;
    if (!split_sentence_of_type(sentence, "GGA", GGA_FIELDS, f)) return false;
    out.quality = field_integer(f[GGA_QUALITY]);
    out.satellites = field_integer(f[GGA_SATELLITES]);
    out.hdop = field_number(f[GGA_HDOP]);
    return true;
}

bool parse_gsa(std::string_view sentence, GsaFields& out) {
    NmeaFields f;
    if (!split_sentence_of_type(sentence, "GSA", GSA_FIELDS, f)) return false;
    out.fix_mode = field_integer(f[GSA_FIX_MODE]);
    out.pdop = field_number(f[GSA_PDOP]);
    out.hdop = field_number(f[GSA_HDOP]);
    out.vdop = field_number(f[GSA_VDOP]);
    return true;
}

} // namespace gps
