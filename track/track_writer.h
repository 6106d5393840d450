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

// The course and speed a position line carries, when it has an earlier line to
// measure from.
struct RecordLeg {
    bool measured = false;
    float course = 0, speed = 0;
};

// The text of the next position line (without its line end) and the state moved
// on to it: what write_track_record stores, for any writer of logs.
std::string position_record_text(track::TrackWriterState& state, const std::string& clock_text, int64_t now, float lat,
                                 float lon, RecordLeg& leg);

// Appends a position line (the first of the run ends in "NONE NONE"; the log's
// position remark, when it has one, follows as a sixth field), shows
// course, speed and trip and the "Written" label; true when the line was stored.
// A clock that has not moved on since the last line gives a speed of 0.0.
bool write_track_record(track::TrackWriterState& state, TrackLogFile& log, const std::string& clock_text, int64_t now,
                        float lat, float lon, float magnetic_variation);
