#pragma once
// The MOB's mark kept on the disk at once, in MOB\ of the data folder (made when
// missing): a track log of one record (the log format, with the boat's course and
// speed at the mark and the remark MOB, or SIM from the simulated receiver) and a
// GPX waypoint, both named by the mark's local date and time by the record clock
// ("20260601-120341" and "20260601-120341.gpx"), written whole or not at all.
#include <string>

#include "live/mob_mark.h"

namespace live {

constexpr const char* MOB_FOLDER = "MOB";

std::string mob_file_name(const track::RecordClock& clock, int64_t utc_seconds);

// The log's one line, with its line end.
std::string mob_log_line(const MobMark& mark, const track::RecordClock& clock, bool simulated);

// False with the reason when they could not be written.
bool write_mob_files(const MobMark& mark, const track::RecordClock& clock, bool simulated, std::string& error);

} // namespace live
