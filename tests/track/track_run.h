#pragma once
// For track screens run in this process (tests/in_process): the fake clock at a
// fixed local time, and GPS captures made of one chunk of 480 bytes (a second at
// 4800 bit/s) per second.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "chartview/chart_view.h"
#include "gps/gps_source_option.h"
#include "gps/serial_port.h"
#include "in_process_run.h"
#include "platform/clock.h"
#include "scripted_run.h"
#include "tests/gps/nmea_test_text.h"
#include "tests/support/chart_views.h"
#include "track/record_track.h"

namespace track_test {

// 2024-03-03 12:00:00 local time: the date name is 1240303.
inline platform::LocalTime default_start() { return {2024, 3, 3, 12, 0, 0}; }

// The fake clock at a local time, for the next script.
inline void set_clock(platform::LocalTime start = default_start()) {
    platform::clock_use_fake(platform::local_time_to_seconds(start) * 1000);
}

// The recording screen run in this process: its script, and what the program
// hands it once region 2 is chosen, with no danger circles and 6 W variation.
class RecordingRun : public ::testing::Test {
protected:
    RecordingContext context() { return {chart, dangers, port, ship_marker, writer, variation}; }

    in_process::ScriptedScreen screen;
    const test_support::Workspace& ws = screen.ws;
    chartview::ChartView chart = test_support::region_view(2); // Tokyo Bay
    chartfiles::DangerTable dangers;
    gps::SerialPort port;
    track::ShipMarker ship_marker;
    track::TrackWriterState writer;
    float variation = -6.0f;
};

// The receiver's sentences, one chunk per second.
class Capture {
public:
    // A valid fix at ddmm.mm N, dddmm.mm E (minutes as the receiver writes them);
    // also: lines sent after it in the same second (AIS sentences, say), line ends included.
    void fix(double lat_minutes, double lon_minutes, int seconds = 1, const std::string& also = "") {
        for (int i = 0; i < seconds; ++i) {
            char s[96];
            std::snprintf(s, sizeof s, "GPRMC,%s,A,%07.3f,N,%08.3f,E,005.0,000.0,030324,,", utc().c_str(),
                          lat_minutes, lon_minutes);
            chunk(s, also);
        }
    }
    // A sentence without a fix (status V); also: lines after it, as for fix.
    void no_fix(int seconds = 1, const std::string& also = "") {
        for (int i = 0; i < seconds; ++i) chunk("GPRMC," + utc() + ",V,,,,,,,030324,,", also);
    }
    // Other sentences only: the reader times out.
    void silence(int seconds) {
        for (int i = 0; i < seconds; ++i) chunk("GPGSV,1,1,00");
    }
    // Writes the capture into the workspace.
    void write(const test_support::Workspace& ws, const std::string& name = "capture.nmea") const {
        ws.write(name, bytes_);
    }
    // Writes it and makes it the port's source.
    void use(const test_support::Workspace& ws, gps::SerialPort& port, const std::string& name = "capture.nmea") const {
        write(ws, name);
        std::string error;
        ASSERT_TRUE(set_gps_source(port, "file:" + (ws.dir() / name).string(), error)) << error;
    }

private:
    std::string utc() const {
        int t = 3 * 3600 + second_; // the receiver's UTC, nine hours behind
        char s[16];
        std::snprintf(s, sizeof s, "%02d%02d%02d", t / 3600 % 24, t / 60 % 60, t % 60);
        return s;
    }
    // The sentence, its "$" left out, with its checksum and line end, the lines
    // after it, then blanks to the end of the second.
    void chunk(const std::string& body, const std::string& also = "") {
        std::string sentence = gps_test::nmea(body) + also;
        bytes_ += sentence + std::string(480 - sentence.size(), ' ');
        ++second_;
    }
    std::string bytes_;
    int second_ = 0;
};

} // namespace track_test
