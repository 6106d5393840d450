#pragma once
// The recording's position lines: each carries the course and speed from the
// previous position line of this program run, and the trip grows with them.
#include <cstdint>
#include <string>

#include "track/log_output.h"

namespace track {

// Lives for the whole run: a second recording continues the trip.
struct TrackWriterState {
    int64_t last_written_time = 0; // clock seconds of the last position line; 0: none yet
    float last_written_lat = 0, last_written_lon = 0;
    float trip_nm = 0;
};

} // namespace track

// A longer leg counts as this long for trip and speed.
constexpr float MAX_LEG_NM = 60.0f;

// One position line and the leg it ends.
struct TrackRecord {
    std::string line;   // without its line end
    bool has_leg;       // false for the first line of the run ("NONE NONE")
    float course;       // degrees true
    float speed_kt;
    float trip_nm;      // with this leg
};

// The record of a position at now, which becomes the state's last position line.
// A clock that has not moved on since the last line gives a speed of 0.0.
TrackRecord next_track_record(track::TrackWriterState& state, const std::string& clock_text, int64_t now, float lat,
                              float lon);

// Appends the position's line, shows course, speed and trip and the "Written"
// label; true when the line was stored.
bool write_track_record(track::TrackWriterState& state, TrackLogFile& log, const std::string& clock_text, int64_t now,
                        float lat, float lon, float magnetic_variation);
