/*
 * Turns an instrument sentence into dated readings in the store. take_sentence cuts the address
 * out of the sentence, picks a parser by the three type letters and hands the parsed fields to a
 * Taker, which lives for that one call and skips unknown fields. take_rmc_motion does the same
 * with fields already split from an RMC sentence. Values are taken after their parser has
 * succeeded, so a refused sentence leaves the store untouched.
 */
#include "gps/instrument_feed.h"

#include "gps/instrument_sentences.h"
#include "gps/nmea_fields.h"
#include "gps/nmea_reader.h"

namespace instruments {
namespace {

// Puts a sentence's known values into the store. The source is named at the
// first of them: most sentences of a stream are of other types, or say nothing.
class Taker {
public:
    // Stream and address are kept as views, so their text must outlive the Taker; it is a local of
    // the functions below, which receive that text.
    Taker(InstrumentStore& store, std::string_view stream, std::string_view address, int64_t now_ms)
        : store_(store), stream_(stream), address_(address), now_ms_(now_ms) {}

    template <class N>
    void operator()(Quantity q, const std::optional<N>& value) {
        if (value) take_value(store_, q, float(*value), source(), now_ms_);
    }
    // Kept apart from the float quantities: near 1.7e12 ms a float moves in steps of 131072 ms,
    // over two minutes.
    void utc_time(const std::optional<int64_t>& utc_ms) {
        if (utc_ms) take_utc_time(store_, *utc_ms, source(), now_ms_);
    }

private:
    const SourceName& source() {
        if (!named_) name_ = source_name(stream_, address_);
        named_ = true;
        return name_;
    }

    InstrumentStore& store_;
    std::string_view stream_, address_;
    int64_t now_ms_;
    SourceName name_;
    bool named_ = false;
};

// The three letters of a sentence type as one number, to choose its parser at one jump.
constexpr uint32_t type_code(std::string_view type) {
    // Needs at least three characters, which sentence_type ensures by giving three or none. The
    // uint8_t casts keep a negative char from spreading its sign over the other letters.
    return uint32_t(uint8_t(type[0])) << 16 | uint32_t(uint8_t(type[1])) << 8 | uint8_t(type[2]);
}

bool take_typed(Taker& take, std::string_view type, std::string_view s) {
    using Q = Quantity;
    switch (type_code(type)) {
    case type_code("GGA"): {
        gps::GgaFields f;
        if (!gps::parse_gga(s, f)) return false;
        take(Q::fix_quality, f.quality);
        take(Q::satellites_used, f.satellites);
        take(Q::hdop, f.hdop);
        break;
    }
    case type_code("GSA"): {
        gps::GsaFields f;
        if (!gps::parse_gsa(s, f)) return false;
        take(Q::fix_mode, f.fix_mode);
        take(Q::pdop, f.pdop);
        take(Q::hdop, f.hdop);
        take(Q::vdop, f.vdop);
        break;
    }
    case type_code("VTG"): {
        gps::VtgFields f;
        if (!gps::parse_vtg(s, f)) return false;
        take(Q::cog_true_deg, f.course_true_deg);
        take(Q::cog_magnetic_deg, f.course_magnetic_deg);
        take(Q::sog_kt, f.speed_kt);
        break;
    }
    case type_code("HDT"):
    case type_code("HDM"): {
        gps::HeadingFields f;
        // The last letter picks both the parser and the quantity, so the two must stay in step.
        bool is_true = type[2] == 'T';
        if (!(is_true ? gps::parse_hdt(s, f) : gps::parse_hdm(s, f))) return false;
        take(is_true ? Q::heading_true_deg : Q::heading_magnetic_deg, f.heading_deg);
        break;
    }
    case type_code("HDG"): {
        gps::HdgFields f;
        if (!gps::parse_hdg(s, f)) return false;
        // The heading corrected by the deviation is stored, under the same quantity as HDM's; the
        // sensor's own heading is not.
        take(Q::heading_magnetic_deg, f.magnetic_heading_deg);
        take(Q::magnetic_deviation_deg, f.deviation_deg);
        take(Q::magnetic_variation_deg, f.variation_deg);
        break;
    }
    case type_code("DBT"): {
        gps::DbtFields f;
        if (!gps::parse_dbt(s, f)) return false;
        take(Q::depth_below_transducer_m, f.depth_m);
        break;
    }
    case type_code("DPT"): {
        gps::DptFields f;
        if (!gps::parse_dpt(s, f)) return false;
        take(Q::depth_below_transducer_m, f.depth_m);
        take(Q::transducer_offset_m, f.offset_m);
        break;
    }
    case type_code("MWV"): {
        gps::MwvFields f;
        if (!gps::parse_mwv(s, f)) return false;
        // One sentence type feeds two pairs of quantities, so a true wind does not overwrite an
        // apparent one.
        take(f.true_wind ? Q::true_wind_angle_deg : Q::apparent_wind_angle_deg, f.angle_deg);
        take(f.true_wind ? Q::true_wind_speed_kt : Q::apparent_wind_speed_kt, f.speed_kt);
        break;
    }
    case type_code("VHW"): {
        gps::VhwFields f;
        if (!gps::parse_vhw(s, f)) return false;
        take(Q::water_speed_kt, f.speed_kt);
        break;
    }
    case type_code("MTW"): {
        gps::MtwFields f;
        if (!gps::parse_mtw(s, f)) return false;
        take(Q::water_temperature_c, f.temperature_c);
        break;
    }
    case type_code("ZDA"): {
        gps::ZdaFields f;
        if (!gps::parse_zda(s, f)) return false;
        take.utc_time(f.utc_ms);
        break;
    }
    default: return false;
    }
    return true;
}

} // namespace

bool take_sentence(InstrumentStore& store, std::string_view sentence, std::string_view stream, int64_t now_ms) {
    // On an empty view substr(1) would throw.
    if (sentence.size() < 2) return false;
    // In "$GPGGA,1" the comma is at 6, so five characters are taken from 1. Without a comma, npos
    // - 1 is still a huge length and substr stops at the end.
    std::string_view address = sentence.substr(1, sentence.find(',') - 1);
    std::string_view type = gps::sentence_type(address);
    if (type.empty()) return false;
    Taker take(store, stream, address, now_ms);
    return take_typed(take, type, sentence);
}

// The source has no talker ("gps:RMC"), so RMC sentences of different talkers in one stream share
// a place and a period.
void take_rmc_motion(InstrumentStore& store, const RmcFields& fields, std::string_view stream, int64_t now_ms) {
    Taker take(store, stream, "RMC", now_ms);
    take(Quantity::sog_kt, gps::field_number(fields.speed_text));
    take(Quantity::cog_true_deg, gps::field_number(fields.course_text));
}

} // namespace instruments
