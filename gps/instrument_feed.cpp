#include "gps/instrument_feed.h"

#include "gps/instrument_sentences.h"
#include "gps/nmea_fields.h"
#include "gps/nmea_reader.h"

namespace instruments {
namespace {

struct Taker {
    InstrumentStore& store;
    SourceName source;
    int64_t now_ms;

    template <class N>
    void operator()(Quantity q, const std::optional<N>& value) const {
        if (value) take_value(store, q, float(*value), source, now_ms);
    }
};

bool take_typed(const Taker& take, std::string_view type, std::string_view s) {
    using Q = Quantity;
    if (type == "GGA") {
        gps::GgaFields f;
        if (!gps::parse_gga(s, f)) return false;
        take(Q::fix_quality, f.quality);
        take(Q::satellites_used, f.satellites);
        take(Q::hdop, f.hdop);
    } else if (type == "GSA") {
        gps::GsaFields f;
        if (!gps::parse_gsa(s, f)) return false;
        take(Q::fix_mode, f.fix_mode);
        take(Q::pdop, f.pdop);
        take(Q::hdop, f.hdop);
        take(Q::vdop, f.vdop);
    } else if (type == "VTG") {
        gps::VtgFields f;
        if (!gps::parse_vtg(s, f)) return false;
        take(Q::cog_true_deg, f.course_true_deg);
        take(Q::cog_magnetic_deg, f.course_magnetic_deg);
        take(Q::sog_kt, f.speed_kt);
    } else if (type == "HDT" || type == "HDM") {
        gps::HeadingFields f;
        bool is_true = type == "HDT";
        if (!(is_true ? gps::parse_hdt(s, f) : gps::parse_hdm(s, f))) return false;
        take(is_true ? Q::heading_true_deg : Q::heading_magnetic_deg, f.heading_deg);
    } else if (type == "HDG") {
        gps::HdgFields f;
        if (!gps::parse_hdg(s, f)) return false;
        take(Q::heading_magnetic_deg, f.magnetic_heading_deg);
        take(Q::magnetic_deviation_deg, f.deviation_deg);
        take(Q::magnetic_variation_deg, f.variation_deg);
    } else if (type == "DBT") {
        gps::DbtFields f;
        if (!gps::parse_dbt(s, f)) return false;
        take(Q::depth_below_transducer_m, f.depth_m);
    } else if (type == "DPT") {
        gps::DptFields f;
        if (!gps::parse_dpt(s, f)) return false;
        take(Q::depth_below_transducer_m, f.depth_m);
        take(Q::transducer_offset_m, f.offset_m);
    } else if (type == "MWV") {
        gps::MwvFields f;
        if (!gps::parse_mwv(s, f)) return false;
        take(f.true_wind ? Q::true_wind_angle_deg : Q::apparent_wind_angle_deg, f.angle_deg);
        take(f.true_wind ? Q::true_wind_speed_kt : Q::apparent_wind_speed_kt, f.speed_kt);
    } else if (type == "VHW") {
        gps::VhwFields f;
        if (!gps::parse_vhw(s, f)) return false;
        take(Q::water_speed_kt, f.speed_kt);
    } else if (type == "MTW") {
        gps::MtwFields f;
        if (!gps::parse_mtw(s, f)) return false;
        take(Q::water_temperature_c, f.temperature_c);
    } else if (type == "ZDA") {
        gps::ZdaFields f;
        if (!gps::parse_zda(s, f)) return false;
        if (f.utc_ms) take_utc_time(take.store, *f.utc_ms, take.source, take.now_ms);
    } else {
        return false;
    }
    return true;
}

} // namespace

bool take_sentence(InstrumentStore& store, std::string_view sentence, std::string_view stream, int64_t now_ms) {
    if (sentence.size() < 2) return false;
    std::string_view address = sentence.substr(1, sentence.find(',') - 1);
    std::string_view type = gps::sentence_type(address);
    if (type.empty()) return false;
    return take_typed(Taker{store, source_name(stream, address), now_ms}, type, sentence);
}

void take_rmc_motion(InstrumentStore& store, const RmcFields& fields, std::string_view stream, int64_t now_ms) {
    Taker take{store, source_name(stream, "RMC"), now_ms};
    take(Quantity::sog_kt, gps::field_number(fields.speed_text));
    take(Quantity::cog_true_deg, gps::field_number(fields.course_text));
}

} // namespace instruments
