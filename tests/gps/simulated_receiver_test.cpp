/*
 * Drives a simulated GPS receiver through a minute of time and checks the NMEA text it gives out:
 * the checksums, the times, and a track that agrees with its own speed and course. The first two
 * tests call take_due with times of their own choosing, so they need no clock. Their bytes are
 * gathered into text, cut into lines and parsed into Fix values. The last test goes through the
 * serial port instead, with a fake clock that must be set before the port is opened.
 */
#include <cmath>
#include <ctime>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "chartview/chart_view.h"
#include "gps/serial_port.h"
#include "gps/gps_source_option.h"
#include "navmath/nmea_checksum.h"
#include "gps/nmea_reader.h"
#include "gps/serial_driver.h"
#include "gps/simulated_receiver.h"
#include "gps_test_support.h"
#include "navmath/coordinate_text.h"
#include "navmath/decimal_text.h"
#include "platform/clock.h"
#include "tests/support/chart_views.h"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the newline, so it is put back to hand the parser a line with its end.
    for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
    return lines;
}

bool checksum_holds(const std::string& line) {
    size_t star = line.find('*');
    if (line[0] != '$' || star == std::string::npos) return false;
    // The sum covers what stands between "$" and "*", both left out. The two digits after the star
    // are hexadecimal, so "*1F" stands for 31.
    return std::stoi(line.substr(star + 1, 2), nullptr, 16) == nmea_checksum(line.data() + 1, line.data() + star);
}

// Degrees, knots and degrees of course, with the date as ddmmyy text.
struct Fix {
    float lat, lon, speed, course;
    std::string time, date;
};

Fix parse(const std::string& sentence) {
    RmcFields f;
    // A value set beforehand, which parse_rmc must leave alone when the variation fields are
    // empty.
    float variation = -6.0f;
    EXPECT_TRUE(parse_rmc(sentence, f, variation)) << sentence;
    EXPECT_FLOAT_EQ(variation, -6.0f) << "the simulator sends no variation";
    // The date is cut out by hand: "...,010524,,*hh" loses its end from the star on, then the two
    // commas of the empty variation fields, and what follows the last comma left is "010524". This
    // relies on nothing but those empty fields following the date.
    std::string date = sentence.substr(0, sentence.find('*'));
    date = date.substr(0, date.size() - 2);
    date = date.substr(date.rfind(',', date.size() - 1) + 1);
    return {parse_nmea_latitude(f.lat_text, f.lat_hemisphere), parse_nmea_longitude(f.lon_text, f.lon_hemisphere),
            float(read_decimal(f.speed_text)), float(read_decimal(f.course_text)), f.utc_time, date};
}

double distance_nm(const Fix& a, const Fix& b) {
    // Flat-earth distance, good enough over a few miles: a degree of latitude is 60 miles, one of
    // longitude that times the cosine of the latitude. At 35.2 degrees, 0.1 degree of longitude is
    // about 4.9 miles.
    double mid = (a.lat + b.lat) / 2 * M_PI / 180;
    double dlat = (b.lat - a.lat) * 60, dlon = (b.lon - a.lon) * 60 * std::cos(mid);
    return std::hypot(dlat, dlon);
}

TEST(SimulatedReceiver, AVesselMakingSixKnotsAboutTheChartCentre) {
    for (auto [lat, lon] : {std::pair{35.20f, 139.45f}, {33.30f, 130.20f}, {43.10f, 141.20f}}) {
        const chartview::ChartView chart_view = test_support::view_around(lon, lat, 30.0f);
        const int64_t start = 1714521600000; // 2024-05-01 00:00:00 UTC
        // One millisecond past midnight, so the first whole second to come is 00:00:01 and not
        // 00:00:00.
        auto sim = make_simulated_receiver(start + 1, chart_view);
        std::string text;
        uint8_t buf[4096];
        for (int64_t t = start; t <= start + 61000; t += 50) {
            size_t n = sim->take_due(t, buf, sizeof buf);
            text.append(reinterpret_cast<char*>(buf), n);
            // Whatever was due has been taken, so the next line must end later than now.
            EXPECT_GT(sim->next_line_end_ms(), t);
        }
        std::vector<Fix> fixes;
        for (const std::string& line : lines_of(text)) {
            EXPECT_TRUE(checksum_holds(line)) << line;
            if (line.compare(3, 3, "RMC") == 0) fixes.push_back(parse(line));
        }
        ASSERT_EQ(fixes.size(), 60u) << "once a second, from the first whole second after the start";
        EXPECT_EQ(fixes[0].time, "00:00:01");
        EXPECT_EQ(fixes[59].time, "00:01:00");
        EXPECT_EQ(fixes[0].date, "010524");
        Fix centre{chart_view.lat_center, chart_view.lon_center, 0, 0, "", ""};
        for (const Fix& f : fixes) {
            EXPECT_LE(distance_nm(f, centre), 5.01) << "stays on the chart";
            EXPECT_FLOAT_EQ(f.speed, 6.0f);
        }
        // A minute's run: a tenth of a mile along the course it reports.
        const Fix &first = fixes.front(), &last = fixes.back();
        // Sixty fixes have 59 seconds between first and last: 59 * 6 / 3600 = 0.098 miles.
        EXPECT_NEAR(distance_nm(first, last), 59 * 6.0 / 3600, 0.003);
        // East over north, in that order, gives an angle clockwise from north, as a course is.
        double track = std::atan2((last.lon - first.lon) * std::cos(last.lat * M_PI / 180), last.lat - first.lat);
        double mid_course = fixes[30].course;
        // remainder folds the difference into -180 to 180: 359.5 against 0.2 counts as -0.7, not
        // 359.3.
        EXPECT_NEAR(std::remainder(track * 180 / M_PI - mid_course, 360.0), 0.0, 1.0);
    }
}

TEST(SimulatedReceiver, AWesternChartGivesWesternLongitudes) {
    const chartview::ChartView chart_view = test_support::view_around(202.08f, 21.18f, 20.0f); // off Honolulu, east longitude over 180
    auto sim = make_simulated_receiver(0, chart_view);
    uint8_t buf[4096];
    std::string text(reinterpret_cast<char*>(buf), sim->take_due(2000, buf, sizeof buf));
    size_t rmc = text.find("$GPRMC");
    ASSERT_NE(rmc, std::string::npos);
    Fix f = parse(text.substr(rmc, text.find('\n', rmc) - rmc + 1));
    EXPECT_NE(text.find(",W,", rmc), std::string::npos);
    // 202.08 east is 157.92 west; a fix in the other convention would be 360 degrees off here.
    EXPECT_NEAR(f.lon, chart_view.lon_center, 0.2);
}

TEST(SimulatedReceiver, ThroughThePortAsAnyReceiver) {
    gps::SerialPort port;
    gps_test::use_fake_time();
    const chartview::ChartView chart_view = test_support::view_around(139.45f, 35.20f, 30.0f);
    std::string error;
    ASSERT_TRUE(set_gps_source(port, "sim", error));
    serial_open(port, &serial_config, chart_view);
    ASSERT_TRUE(port.open) << serial_open_error(port);
    int64_t start = platform::clock_now_ms();
    NmeaSentence sentence;
    ASSERT_EQ(read_rmc_sentence(port, sentence), RMC_READ_OK);
    EXPECT_LE(platform::clock_now_ms() - start, 1500);
    Fix f = parse(std::string(sentence.view()));
    EXPECT_NEAR(f.lat, chart_view.lat_center, 0.1);
    // The sentence must carry the second that the fake clock still shows once it has been read.
    std::time_t now = std::time_t(platform::clock_now_seconds());
    char utc[9];
    std::strftime(utc, sizeof utc, "%H:%M:%S", std::gmtime(&now));
    EXPECT_EQ(f.time, utc);
    serial_close(port, &serial_config);
}

} // namespace
