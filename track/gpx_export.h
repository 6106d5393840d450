#pragma once
// orika --export-gpx LOGFILE [OUT.gpx]: a track log as a GPX 1.1 file for the
// tools sailors already use. Both are host paths; OUT defaults to the log's
// name with ".gpx" added, in the current folder. Returns the exit status (0, or
// 1 with a message on the standard error stream). The log's local times are in
// the zone utc_offset_minutes east of UTC, or when none is given this machine's.
#include <optional>
#include <string>

int export_gpx(const std::string& log_path, const std::string& out_path,
               std::optional<int> utc_offset_minutes = std::nullopt);
