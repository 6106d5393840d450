// The real receivers' sentences, read and parsed, against gpsd's reading of them.
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gps/nmea_number.h"
#include "gps/nmea_reader.h"
#include "gps/serial_port.h"
#include "gps_test_support.h"
#include "navmath/coordinate_text.h"
#include "navmath/decimal_text.h"
#include "platform/clock.h"

namespace {

struct GpsdReading {
    bool accepted = false;
    bool fix = false; // mode 2 or 3
    double lat = 0, lon = 0;
    std::optional<double> speed_mps, track;
};

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

std::optional<double> number_or_none(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return std::stod(text);
}

// By line number of rmc_real.txt.
std::map<int, GpsdReading> gpsd_readings() {
    std::map<int, GpsdReading> readings;
    for (const std::string& line : split(gps_test::read_file(gps_test::data_dir() / "rmc_gpsd_reference.tsv"), '\n')) {
        if (line.empty() || line[0] == '#' || line.rfind("idx", 0) == 0) continue;
        std::vector<std::string> f = split(line, '\t');
        f.resize(11);
        GpsdReading r;
        r.accepted = f[2] == "1";
        r.fix = f[3] == "2" || f[3] == "3";
        if (r.fix) {
            r.lat = std::stod(f[6]);
            r.lon = std::stod(f[7]);
            r.speed_mps = number_or_none(f[8]);
            r.track = number_or_none(f[9]);
        }
        readings[std::stoi(f[0])] = r;
    }
    return readings;
}

// Reads every RMC sentence of a capture replayed at 4800 bit/s, also across the
// time-outs of a receiver that sent faster than that.
template <class OnSentence>
void read_every_rmc(gps::SerialPort& port, const std::string& capture_text, OnSentence on_sentence) {
    auto capture = gps_test::open_capture(port, capture_text);
    int64_t end_ms = platform::clock_now_ms() + int64_t(capture_text.size()) * 1000 / 480 + 5000;
    NmeaSentence sentence;
    while (platform::clock_now_ms() < end_ms)
        if (read_rmc_sentence(port, sentence) == RMC_READ_OK) on_sentence(sentence);
    serial_close(port, &serial_config);
}

class RealCaptures : public ::testing::Test {
protected:
    void SetUp() override { gps_test::use_fake_time(); }
    gps::SerialPort port;
};

constexpr double MPS_PER_KNOT = 1852.0 / 3600.0;

// Where the reading differs from gpsd's, line by line.
struct Disagreements {
    std::vector<int> fix_only_here, fix_only_gpsd, position, speed, course;
};

TEST_F(RealCaptures, EveryRmcSentenceReadsAsGpsdReadsIt) {
    const std::string all = gps_test::read_file(gps_test::data_dir() / "rmc_real.txt");
    const std::vector<std::string> lines = split(all, '\n');
    const std::map<int, GpsdReading> gpsd = gpsd_readings();
    ASSERT_EQ(lines.size(), 3614u);
    ASSERT_EQ(gpsd.size(), lines.size());

    std::set<int> taken;
    Disagreements d;
    size_t next = 0;
    int fixes = 0, courses = 0, no_course = 0;
    read_every_rmc(port, all, [&](const NmeaSentence& sentence) {
        // Which line it was: sentences are taken in order, dropped ones skipped.
        while (next < lines.size() && sentence.view() != lines[next]) ++next;
        ASSERT_LT(next, lines.size()) << "a sentence that is not in the capture: " << sentence.view();
        int idx = int(++next);
        taken.insert(idx);

        RmcFields fields;
        float variation = -6.0f;
        bool valid = parse_rmc(sentence.view(), fields, variation);
        const GpsdReading& ref = gpsd.at(idx);
        if (valid != ref.fix) (valid ? d.fix_only_here : d.fix_only_gpsd).push_back(idx);
        if (!valid || !ref.fix) return;
        ++fixes;
        float lat = parse_nmea_latitude(fields.lat_text, fields.lat_hemisphere);
        float lon = parse_nmea_longitude(fields.lon_text, fields.lon_hemisphere);
        double ref_lon = ref.lon < 0 ? ref.lon + 360.0 : ref.lon;
        if (std::fabs(lat - ref.lat) > 1e-4 || std::fabs(lon - ref_lon) > 1e-4) d.position.push_back(idx);
        bool has_speed = is_nmea_number(fields.speed_text);
        if (has_speed != ref.speed_mps.has_value() ||
            (has_speed && std::fabs(read_decimal(fields.speed_text) * MPS_PER_KNOT - *ref.speed_mps) > 0.001))
            d.speed.push_back(idx);
        bool has_course = is_nmea_number(fields.course_text);
        (has_course ? courses : no_course)++;
        if (has_course != ref.track.has_value() ||
            (has_course && std::fabs(read_decimal(fields.course_text) - *ref.track) > 0.001))
            d.course.push_back(idx);
    });
    EXPECT_EQ(d.fix_only_here, std::vector<int>{}) << "valid here, no fix for gpsd";
    EXPECT_EQ(d.fix_only_gpsd, std::vector<int>{}) << "a fix for gpsd, not valid here";
    EXPECT_EQ(d.position, std::vector<int>{});
    EXPECT_EQ(d.speed, std::vector<int>{}) << "speed, or whether there is one";
    EXPECT_EQ(d.course, std::vector<int>{}) << "course, or whether there is one";

    std::vector<int> dropped, dropped_gpsd_took;
    for (int idx = 1; idx <= int(lines.size()); ++idx) {
        if (taken.count(idx)) continue;
        dropped.push_back(idx);
        if (gpsd.at(idx).accepted) dropped_gpsd_took.push_back(idx);
    }
    // Four with a wrong checksum, 781 with NUL bytes (gpsd drops these five too) and
    // 2743, cut off after the speed at the end of its log without a checksum: gpsd
    // takes it but finds no fix in it.
    EXPECT_EQ(dropped, (std::vector<int>{779, 781, 786, 792, 793, 2743}));
    EXPECT_EQ(dropped_gpsd_took, std::vector<int>{2743});
    std::printf("%zu sentences taken, %d fixes compared with gpsd, %d with a course, %d without\n", taken.size(), fixes,
                courses, no_course);
}

TEST_F(RealCaptures, WholeReceiverLogsReadToTheirEnd) {
    // Sentences a log holds, other talkers and corrupt lines included, as counted by gpsd's test set.
    const std::map<std::string, int> rmc_in_log = {
        {"GPSmap-76S.log", 12},   {"ch-4711.log", 14},     {"garmin-geko201.log", 18},
        {"garmin48.log", 7},      {"haicom-305N.log", 74},
        // less the one with NUL bytes from a framing error
        {"gp-320fw-2019-04-07-coldboot.log", 17 - 1},
        {"humminbird-M37.log", 17}, {"magellan-ec10.log", 38}, {"mt3339.log", 30},
        {"mtk-3301.log", 11},     {"nmea-rtk.log", 122},
        {"quectel.log", 42},
        {"skytraq.log", 17},      {"sl869.log", 15},       {"telit-pls83-w.log", 20},
        {"tomtom-mkII.log", 28},  {"ublox-lea-4h.log", 14},
        // This receiver sent faster than 4800 bit/s: at 4800 its cycle of 2000 bytes
        // outlasts the time-out, and the two RMC sentences a time-out cuts in two are
        // lost, as they would be on a real 4800 bit/s line.
        {"ublox-zed-f9p-nmea.log", 29 - 2},
    };
    for (const auto& [name, expected] : rmc_in_log) {
        SCOPED_TRACE(name);
        int found = 0;
        read_every_rmc(port, gps_test::read_file(gps_test::data_dir() / "logs" / name), [&](const NmeaSentence& sentence) {
            ++found;
            RmcFields fields;
            float variation = 0;
            parse_rmc(sentence.view(), fields, variation);
        });
        EXPECT_EQ(found, expected);
    }
}

} // namespace
