#pragma once
// orika --import-gpx FILE.gpx LOGNAME: the tracks of a GPX file as track logs in
// "GPSLG\", the partner of --export-gpx. Each track with timed points becomes a
// log (LOGNAME, or LOGNAME1, LOGNAME2, ... when there are several), each segment
// a recording that starts with a first position record. The GPX's UTC times
// become the local times of day that logs hold: in this machine's zone, or at a
// fixed offset from UTC.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "route/gpx_reader.h"

struct ImportedLog {
    std::string track_name;
    std::string text;          // the records, CR LF ended
    int records = 0;
    int untimed_points = 0;    // left out: a record needs its time
    int64_t last_utc = 0;      // the last record's moment, seconds since 1970
    int first_year = 0, first_month = 0, first_day = 0; // the local date of the first record
};

// One log for every track that has a point with a time.
std::vector<ImportedLog> logs_from_tracks(const std::vector<GpxTrack>& tracks, std::optional<int> utc_offset_minutes);

// Reads gpx_path (a host path) and writes the logs below the data folder, each
// through a temporary name, none over an existing log: every log or none, also
// when a signal comes meanwhile (it then ends the program with nothing left).
// Temporary files that an import killed a day ago or more left in GPSLG go
// first. Returns the exit status: 0, or 1 with a message on the standard error
// stream and no log written.
int import_gpx(const std::string& gpx_path, const std::string& log_name, std::optional<int> utc_offset_minutes);
