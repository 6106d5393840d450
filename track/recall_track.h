#pragma once
// Main menu item 3: track recall. Lists the logs in "GPSLG\" and replays the
// chosen one a record per key, in light magenta over the chart, with course,
// speed and trip worked out again from the positions.
#include <string>

#include "chartview/chart_view.h"
#include "track/log_file_list.h"
#include "track/ship_marker.h"

// What a replay reads and keeps of the run.
struct RecallContext {
    const chartview::ChartView& chart;
    track::ShipMarker& ship_marker;
    track::RecallSelection& selection;
    float magnetic_variation;
};

void recall_track(const RecallContext& run);

// The panel of a replay: file name, status box, "Wake" and " [hit key]".
void show_recall_header(const std::string& name);
