#pragma once
// Main menu item 3: track recall. Lists the logs in "GPSLG\" and replays the
// chosen one a record per key, in light magenta over the chart, with course,
// speed and trip worked out again from the positions.
#include <string>

void recall_track(float magnetic_variation);

// The panel of a replay: file name, status box, "Wake" and " [hit key]".
void show_recall_header(const std::string& name);
