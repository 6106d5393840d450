// The instruments' sentences as each parser reads them, hand-made with every
// form of their fields: full, empty, cut short, of another unit, damaged.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "gps/instrument_sentences.h"
#include "gps/nmea_fields.h"
#include "navmath/decimal_text.h"
#include "nmea_test_text.h"

namespace {

using gps_test::nmea;
constexpr double NONE = NAN; // an unknown field

// The parser of the sentence's type and what it read, in the order of its record.
std::vector<double> read_fields(const std::string& s, bool& accepted) {
    auto d = [](const auto& v) { return v ? double(*v) : NONE; };
    std::string type = s.substr(3, 3);
    if (type == "GGA") {
        gps::GgaFields f;
        accepted = gps::parse_gga(s, f);
        return {d(f.quality), d(f.satellites), d(f.hdop)};
    }
    if (type == "GSA") {
        gps::GsaFields f;
        accepted = gps::parse_gsa(s, f);
        return {d(f.fix_mode), d(f.pdop), d(f.hdop), d(f.vdop)};
    }
    if (type == "VTG") {
        gps::VtgFields f;
        accepted = gps::parse_vtg(s, f);
        return {d(f.course_true_deg), d(f.course_magnetic_deg), d(f.speed_kt)};
    }
    if (type == "HDT" || type == "HDM") {
        gps::HeadingFields f;
        accepted = type == "HDT" ? gps::parse_hdt(s, f) : gps::parse_hdm(s, f);
        return {d(f.heading_deg)};
    }
    if (type == "HDG") {
        gps::HdgFields f;
        accepted = gps::parse_hdg(s, f);
        return {d(f.sensor_heading_deg), d(f.deviation_deg), d(f.variation_deg), d(f.magnetic_heading_deg)};
    }
    if (type == "DBT") {
        gps::DbtFields f;
        accepted = gps::parse_dbt(s, f);
        return {d(f.depth_m)};
    }
    if (type == "DPT") {
        gps::DptFields f;
        accepted = gps::parse_dpt(s, f);
        return {d(f.depth_m), d(f.offset_m)};
    }
    if (type == "MWV") {
        gps::MwvFields f;
        accepted = gps::parse_mwv(s, f);
        return {double(f.true_wind), d(f.angle_deg), d(f.speed_kt)};
    }
    if (type == "VHW") {
        gps::VhwFields f;
        accepted = gps::parse_vhw(s, f);
        return {d(f.speed_kt)};
    }
    if (type == "MTW") {
        gps::MtwFields f;
        accepted = gps::parse_mtw(s, f);
        return {d(f.temperature_c)};
    }
    gps::ZdaFields f;
    accepted = gps::parse_zda(s, f);
    return {d(f.utc_ms)};
}

struct Case {
    const char* name;
    std::string sentence;
    bool accepted;
    std::vector<double> fields; // when accepted
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Knots from other units, by the definitions (1852 m, 0.3048 m, 1609.344 m).
constexpr double KT_PER_KMH = 1000.0 / 1852, KT_PER_MS = 3600.0 / 1852, KT_PER_MPH = 1609.344 / 1852;

const Case CASES[] = {
    // GGA: quality, satellites, HDOP.
    {"gga_full", nmea("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"), true, {1, 8, 0.9}},
    {"gga_rtk_other_talker", nmea("GNGGA,001043.00,4404.14036,N,12118.85961,W,4,12,0.98,1113.0,M,-21.3,M,1.0,0000"),
     true, {4, 12, 0.98}},
    {"gga_no_fix_empty", nmea("GPGGA,235947.000,,,,,0,00,,,M,,M,,"), true, {0, 0, NONE}},
    {"gga_quality_empty", nmea("GPGGA,123519,4807.038,N,01131.000,E,,,,,,,,,"), true, {NONE, NONE, NONE}},
    {"gga_bad_checksum", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*48", false, {}},
    {"gga_checksum_lower_case", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,1.0,545.4,M,46.9,M,,*4f", true, {1, 8, 1.0}},
    {"gga_no_checksum_whole", "$GPGGA,123519,4807.038,N,01131.000,E,2,05,1.5,545.4,M,46.9,M,,", true, {2, 5, 1.5}},
    {"gga_no_checksum_cut_short", "$GPGGA,123519,4807.038,N,01131.000,E,2,05,1.5", false, {}},
    {"gga_letters_for_numbers", nmea("GPGGA,123519,4807.038,N,01131.000,E,x,8a,-1.0,545.4,M,46.9,M,,"), true,
     {NONE, NONE, NONE}},
    // GSA: fix mode, PDOP, HDOP, VDOP; NMEA 4.11 adds the system id.
    {"gsa_3d", nmea("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"), true, {3, 2.5, 1.3, 2.1}},
    {"gsa_system_id", nmea("GNGSA,A,3,80,71,73,79,69,,,,,,,,1.83,1.09,1.47,2"), true, {3, 1.83, 1.09, 1.47}},
    {"gsa_no_fix", nmea("GPGSA,A,1,,,,,,,,,,,,,,,"), true, {1, NONE, NONE, NONE}},
    {"gsa_cut_short", "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3", false, {}},
    // VTG: true and magnetic course, speed (knots, else km/h); mode N is no data.
    {"vtg_full", nmea("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K"), true, {54.7, 34.4, 5.5}},
    {"vtg_standing_still", nmea("GPVTG,,T,,M,0.021,N,0.039,K,A"), true, {NONE, NONE, 0.021}},
    {"vtg_kmh_only", nmea("GPVTG,054.7,T,,M,,N,010.2,K,D"), true, {54.7, NONE, 10.2 * KT_PER_KMH}},
    {"vtg_mode_n", nmea("GPVTG,054.7,T,034.4,M,005.5,N,010.2,K,N"), false, {}},
    // Before NMEA 2.0, no unit letters: each number stands where another unit's letter belongs.
    {"vtg_without_letters", nmea("GPVTG,054.7,034.4,005.5,010.2"), true, {NONE, NONE, NONE}},
    // HDT, HDM: the heading, its letter T or M (or left out).
    {"hdt", nmea("HEHDT,274.07,T"), true, {274.07}},
    {"hdt_letter_left_out", nmea("HEHDT,274.07,"), true, {274.07}},
    {"hdt_magnetic_letter", nmea("HEHDT,274.07,M"), true, {NONE}},
    {"hdm", nmea("HCHDM,238.5,M"), true, {238.5}},
    {"hdm_empty", nmea("HCHDM,,M"), true, {NONE}},
    // HDG: sensor heading, deviation and variation east positive, the magnetic heading.
    {"hdg_full", nmea("HCHDG,98.3,0.5,E,12.6,W"), true, {98.3, 0.5, -12.6, 98.8}},
    {"hdg_deviation_west_across_north", nmea("HCHDG,1.0,2.0,W,7.1,E"), true, {1.0, -2.0, 7.1, 359.0}},
    {"hdg_deviation_east_across_north", nmea("HCHDG,359.0,2.0,E,,"), true, {359.0, 2.0, NONE, 1.0}},
    {"hdg_heading_only", nmea("HCHDG,271.1,,,,"), true, {271.1, NONE, NONE, 271.1}},
    {"hdg_side_missing", nmea("HCHDG,271.1,3.0,,6.0,"), true, {271.1, NONE, NONE, 271.1}},
    // DBT: metres, else feet, else fathoms.
    {"dbt_all_units", nmea("SDDBT,17.0,f,5.1,M,2.8,F"), true, {5.1}},
    {"dbt_feet_only", nmea("SDDBT,17.0,f,,M,,F"), true, {17.0 * 0.3048}},
    {"dbt_fathoms_only", nmea("SDDBT,,f,,M,2.8,F"), true, {2.8 * 1.8288}},
    {"dbt_empty", nmea("SDDBT,,f,,M,,F"), true, {NONE}},
    {"dbt_units_swapped", nmea("SDDBT,17.0,M,5.1,f,,F"), true, {NONE}},
    // DPT: depth and offset; NMEA 3.0 adds the range scale.
    {"dpt", nmea("INDPT,2.3,0.0"), true, {2.3, 0.0}},
    {"dpt_offset_to_keel", nmea("SDDPT,5.2,-1.5,100"), true, {5.2, -1.5}},
    {"dpt_no_offset", nmea("SDDPT,12.0,"), true, {12.0, NONE}},
    {"dpt_negative_depth", nmea("SDDPT,-5.2,0.5"), true, {NONE, 0.5}},
    // MWV: reference, angle, speed in knots from its unit; status V is no data.
    {"mwv_relative_knots", nmea("WIMWV,045.0,R,12.5,N,A"), true, {0, 45.0, 12.5}},
    {"mwv_true_metres_per_second", nmea("WIMWV,310.5,T,6.2,M,A"), true, {1, 310.5, 6.2 * KT_PER_MS}},
    {"mwv_kmh", nmea("IIMWV,090,R,20.0,K,A"), true, {0, 90.0, 20.0 * KT_PER_KMH}},
    {"mwv_statute_mph", nmea("IIMWV,180,T,10,S,A"), true, {1, 180.0, 10 * KT_PER_MPH}},
    {"mwv_unknown_unit", nmea("IIMWV,180,T,10,X,A"), true, {1, 180.0, NONE}},
    {"mwv_speed_empty", nmea("IIMWV,180,R,,N,A"), true, {0, 180.0, NONE}},
    {"mwv_status_void", nmea("WIMWV,045.0,R,12.5,N,V"), false, {}},
    {"mwv_no_reference", nmea("WIMWV,045.0,,12.5,N,A"), false, {}},
    // VHW: speed through the water, knots else km/h.
    {"vhw_full", nmea("VWVHW,120.0,T,127.0,M,5.2,N,9.6,K"), true, {5.2}},
    {"vhw_kmh_only", nmea("VWVHW,,T,,M,,N,9.6,K"), true, {9.6 * KT_PER_KMH}},
    {"vhw_empty", nmea("VWVHW,,,,,,,,"), true, {NONE}},
    // MTW: degrees Celsius, below zero too.
    {"mtw", nmea("INMTW,18.5,C"), true, {18.5}},
    {"mtw_below_zero", nmea("YXMTW,-1.5,C"), true, {-1.5}},
    {"mtw_fahrenheit", nmea("YXMTW,65.3,F"), true, {NONE}},
    // ZDA: ms since 1970 UTC only from a whole, real date.
    {"zda", nmea("GPZDA,201530.00,04,07,2002,00,00"), true, {1025813730000.0}},
    {"zda_hundredths_and_zone", nmea("GNZDA,000001.25,29,02,2024,-09,00"), true, {1709164801250.0}},
    {"zda_leap_second", nmea("GPZDA,235960,31,12,2016,,"), true, {1483228800000.0}},
    {"zda_no_date", nmea("GPZDA,201530.00,,,,,"), true, {NONE}},
    {"zda_not_a_date", nmea("GPZDA,201530.00,30,02,2024,,"), true, {NONE}},
    {"zda_two_digit_year", nmea("GPZDA,201530.00,04,07,02,,"), true, {NONE}},
    {"zda_no_time", nmea("GPZDA,,04,07,2002,,"), true, {NONE}},
    {"zda_25_hours", nmea("GPZDA,251530,04,07,2002,,"), true, {NONE}},
};

class InstrumentSentence : public ::testing::TestWithParam<Case> {};

TEST_P(InstrumentSentence, IsReadFieldByPosition) {
    const Case& c = GetParam();
    bool accepted = false;
    std::vector<double> fields = read_fields(c.sentence, accepted);
    ASSERT_EQ(accepted, c.accepted) << c.sentence;
    if (!accepted) return;
    ASSERT_EQ(fields.size(), c.fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        if (std::isnan(c.fields[i])) {
            EXPECT_TRUE(std::isnan(fields[i])) << "field " << i << " should be unknown, is " << fields[i];
        } else {
            // Values are floats; converted ones within a float's rounding of the exact figure.
            EXPECT_NEAR(fields[i], c.fields[i], std::fabs(c.fields[i]) * 1e-7 + 1e-9) << "field " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, InstrumentSentence, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InstrumentSentence, EachParserTakesOnlyItsOwnTypeAndNoProprietarySentence) {
    gps::GgaFields gga;
    EXPECT_FALSE(gps::parse_gga(nmea("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"), gga));
    EXPECT_FALSE(gps::parse_gga(nmea("PGGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"), gga));
    gps::HeadingFields heading;
    EXPECT_FALSE(gps::parse_hdt(nmea("HCHDM,238.5,M"), heading));
    EXPECT_FALSE(gps::parse_hdm(nmea("HEHDT,274.07,T"), heading));
    EXPECT_FALSE(gps::parse_hdt("", heading));
    EXPECT_FALSE(gps::parse_hdt("$", heading));
}

// The fields' numbers are read as they are checked; they must be the very floats
// the program's exact reader gives, at every length and place of the point.
TEST(InstrumentSentence, NumbersReadAsTheExactReaderReadsThem) {
    uint64_t state = 12345;
    auto next = [&] { return state = state * 6364136223846793005ULL + 1442695040888963407ULL; };
    for (int i = 0; i < 200000; ++i) {
        int digits = 1 + int((next() >> 40) % 20);
        std::string text;
        for (int d = 0; d < digits; ++d) text += char('0' + (next() >> 33) % 10);
        if (next() % 4) text.insert(size_t(next() >> 40) % (text.size() + 1), ".");
        std::optional<float> read = gps::field_number(text);
        ASSERT_TRUE(read) << text;
        ASSERT_EQ(*read, float(read_decimal(text.c_str()))) << text;
        ASSERT_EQ(gps::field_signed_number("-" + text), -float(read_decimal(text.c_str()))) << text;
    }
    for (const char* no : {"", ".", "1.2.3", "+1", "-1", "1e5", " 1", "1,"}) EXPECT_FALSE(gps::field_number(no)) << no;
    EXPECT_FALSE(gps::field_signed_number("--1"));
    EXPECT_EQ(gps::field_signed_number("-1.5"), -1.5f);
}

} // namespace
