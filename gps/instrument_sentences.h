#pragma once
// The instruments' sentences beside RMC, of any talker, read field by field as
// NMEA 0183 lays them out. Each parser takes a sentence as received (from its
// "$", with or without its line end) and fills the caller's record; false when
// the sentence is not of its type, did not arrive whole (a wrong checksum, or
// none and fields missing) or says its data are not valid. An empty field, or
// one that is no number of its kind, is unknown (nullopt); nothing else moves.
// Units are the ones the record names; angles are degrees as sent (0 to 360).
#include <cstdint>
#include <optional>
#include <string_view>

namespace gps {

using Measured = std::optional<float>;

// GGA: the fix's quality (0 none, 1 GPS, 2 differential, 4 RTK, 5 float RTK,
// 6 estimated, 7 manual, 8 simulated), satellites used, horizontal dilution.
struct GgaFields {
    std::optional<int> quality, satellites;
    Measured hdop;
};
bool parse_gga(std::string_view sentence, GgaFields& out);

// GSA: the fix mode (1 none, 2 2D, 3 3D) and the dilutions of precision.
struct GsaFields {
    std::optional<int> fix_mode;
    Measured pdop, hdop, vdop;
};
bool parse_gsa(std::string_view sentence, GsaFields& out);

// VTG: course and speed over ground; the speed in knots, or from km/h when
// only that is given. False with mode N (not valid).
struct VtgFields {
    Measured course_true_deg, course_magnetic_deg, speed_kt;
};
bool parse_vtg(std::string_view sentence, VtgFields& out);

// HDT (true) and HDM (magnetic): the heading.
struct HeadingFields {
    Measured heading_deg;
};
bool parse_hdt(std::string_view sentence, HeadingFields& out);
bool parse_hdm(std::string_view sentence, HeadingFields& out);

// HDG: the magnetic sensor's heading, its deviation and the variation, east
// positive; the magnetic heading is the sensor's corrected by the deviation
// (the sensor's own when the deviation is unknown).
struct HdgFields {
    Measured sensor_heading_deg, deviation_deg, variation_deg, magnetic_heading_deg;
};
bool parse_hdg(std::string_view sentence, HdgFields& out);

// DBT: the depth below the transducer, in metres (from feet or fathoms when
// the metres are missing).
struct DbtFields {
    Measured depth_m;
};
bool parse_dbt(std::string_view sentence, DbtFields& out);

// DPT: the depth below the transducer and the transducer's offset (positive:
// from the waterline down to it; negative: from it down to the keel).
struct DptFields {
    Measured depth_m, offset_m;
};
bool parse_dpt(std::string_view sentence, DptFields& out);

// MWV: the wind's angle from the bow and its speed in knots (from km/h, m/s
// or statute mph as its unit letter says), relative (apparent) or true. False
// with status V or a reference other than R or T.
struct MwvFields {
    bool true_wind = false;
    Measured angle_deg, speed_kt;
};
bool parse_mwv(std::string_view sentence, MwvFields& out);

// VHW: the speed through the water in knots (from km/h when only that is given).
struct VhwFields {
    Measured speed_kt;
};
bool parse_vhw(std::string_view sentence, VhwFields& out);

// MTW: the water temperature in degrees Celsius.
struct MtwFields {
    Measured temperature_c;
};
bool parse_mtw(std::string_view sentence, MtwFields& out);

// ZDA: the date and time of day in UTC as milliseconds since 1970; unknown
// unless time, day, month and four-digit year are all there and make a real
// date. The local zone's fields are not read.
struct ZdaFields {
    std::optional<int64_t> utc_ms;
};
bool parse_zda(std::string_view sentence, ZdaFields& out);

} // namespace gps
