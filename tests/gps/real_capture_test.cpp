// The real receivers' sentences, read and parsed, against gpsd's reading of them.
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gps/serial_port.h"
#include "gps/nmea_reader.h"
#include "gps_test_support.h"
#include "navmath/coordinate_text.h"
#include "platform/clock.h"

namespace {

struct GpsdReading {
    bool accepted = false;
    bool has_position = false;
    double lat = 0, lon = 0;
};

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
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
        r.has_position = !f[6].empty() && !f[7].empty();
        if (r.has_position) {
            r.lat = std::stod(f[6]);
            r.lon = std::stod(f[7]);
        }
        readings[std::stoi(f[0])] = r;
    }
    return readings;
}

// The raw fields, empty ones kept (the parser collapses them, gpsd does not).
bool empty_field_before_position(const std::string& sentence) {
    std::vector<std::string> f = split(sentence, ',');
    for (size_t i = 1; i <= 3; ++i)
        if (i >= f.size() || f[i].empty()) return true;
    return false;
}

// Reads every RMC sentence of a capture replayed at 4800 bit/s, also across the
// time-outs of a receiver that sent faster than that.
template <class OnSentence>
void read_every_rmc(gps::SerialPort& port, const std::string& capture_text, OnSentence on_sentence) {
    auto capture = gps_test::open_capture(port, capture_text);
    int64_t end_ms = platform::clock_now_ms() + int64_t(capture_text.size()) * 1000 / 480 + 5000;
    while (platform::clock_now_ms() < end_ms)
        if (read_rmc_sentence(port) == RMC_READ_OK) on_sentence();
    serial_close(port, &serial_config);
}

class RealCaptures : public ::testing::Test {
protected:
    void SetUp() override { gps_test::use_fake_time(); }
    gps::SerialPort port;
};

TEST_F(RealCaptures, EveryRmcSentenceGivesGpsdsPosition) {
    const std::string all = gps_test::read_file(gps_test::data_dir() / "rmc_real.txt");
    const std::vector<std::string> lines = split(all, '\n');
    const std::map<int, GpsdReading> gpsd = gpsd_readings();
    ASSERT_EQ(lines.size(), 3614u);
    ASSERT_EQ(gpsd.size(), lines.size());

    std::set<int> taken;
    std::vector<int> no_gpsd_position;
    size_t next = 0;
    int fixes = 0, compared = 0;
    read_every_rmc(port, all, [&] {
        // Which line it was: sentences are taken in order, dropped ones skipped.
        while (next < lines.size() && !(std::memcmp(rmc_sentence, lines[next].data(), lines[next].size()) == 0 &&
                                        rmc_sentence[lines[next].size()] == '\n'))
            ++next;
        ASSERT_LT(next, lines.size()) << "a sentence that is not in the capture: " << rmc_sentence;
        int idx = int(++next);
        taken.insert(idx);

        RmcFields fields;
        float variation = -6.0f;
        int valid = parse_rmc(&fields, &variation);
        const GpsdReading& ref = gpsd.at(idx);
        const std::string& raw = lines[size_t(idx - 1)];
        if (!valid) return;
        ++fixes;
        if (empty_field_before_position(raw)) return;
        if (!ref.has_position) {
            no_gpsd_position.push_back(idx);
            return;
        }
        float lat = parse_nmea_latitude(fields.lat_text, fields.lat_hemisphere);
        float lon = parse_nmea_longitude(fields.lon_text, fields.lon_hemisphere);
        double ref_lon = ref.lon < 0 ? ref.lon + 360.0 : ref.lon;
        EXPECT_NEAR(lat, ref.lat, 1e-4) << "line " << idx << ": " << raw;
        EXPECT_NEAR(lon, ref_lon, 1e-4) << "line " << idx << ": " << raw;
        ++compared;
    });
    // A sentence cut off at the end of its log, without checksum: gpsd waits for the
    // rest of it; the reader takes what is there, a valid position.
    EXPECT_EQ(no_gpsd_position, (std::vector<int>{2743}));

    for (const auto& [idx, ref] : gpsd) {
        if (ref.accepted) {
            EXPECT_TRUE(taken.count(idx)) << "gpsd took line " << idx << ", the reader dropped it: " << lines[idx - 1];
        }
    }
    std::vector<int> dropped;
    for (int idx = 1; idx <= int(lines.size()); ++idx)
        if (!taken.count(idx)) dropped.push_back(idx);
    // The four with a wrong checksum; gpsd also dropped line 781 (NUL bytes, no
    // checksum), which the reader takes but which holds no valid fix.
    EXPECT_EQ(dropped, (std::vector<int>{779, 786, 792, 793}));
    std::printf("%zu sentences taken, %d fixes, %d compared with gpsd\n", taken.size(), fixes, compared);
}

TEST_F(RealCaptures, WholeReceiverLogsReadToTheirEnd) {
    // Sentences a log holds, other talkers and corrupt lines included, as counted by gpsd's test set.
    const std::map<std::string, int> rmc_in_log = {
        {"GPSmap-76S.log", 12},   {"ch-4711.log", 14},     {"garmin-geko201.log", 18},
        {"garmin48.log", 7},      {"gp-320fw-2019-04-07-coldboot.log", 17}, {"haicom-305N.log", 74},
        {"humminbird-M37.log", 17}, {"magellan-ec10.log", 38}, {"mt3339.log", 30},
        {"mtk-3301.log", 11},     {"nmea-rtk.log", 122},
        // and a comment line that ends in "$GPRMC." (taken, but no fix)
        {"quectel.log", 43},
        {"skytraq.log", 17},      {"sl869.log", 15},       {"telit-pls83-w.log", 20},
        {"tomtom-mkII.log", 28},  {"ublox-lea-4h.log", 14},
        // This receiver sent faster than 4800 bit/s: at 4800 its cycle of 2000 bytes
        // outlasts the time-out, and the three RMC sentences a time-out cuts in two are
        // lost, as they would be on a real 4800 bit/s line.
        {"ublox-zed-f9p-nmea.log", 29 - 3},
    };
    for (const auto& [name, expected] : rmc_in_log) {
        SCOPED_TRACE(name);
        int found = 0;
        read_every_rmc(port, gps_test::read_file(gps_test::data_dir() / "logs" / name), [&] {
            ++found;
            ASSERT_LT(std::strlen(rmc_sentence), size_t(NMEA_LINE_SIZE));
            RmcFields fields;
            float variation = 0;
            parse_rmc(&fields, &variation);
        });
        EXPECT_EQ(found, expected);
    }
}

} // namespace
