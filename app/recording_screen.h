#pragma once
// Main menu item 2: the recording screen with its companions unless --classic
// (the live navigation, the chart kept with the boat, the followed route), and
// its chart drawn anew for them as a chart move draws it, but over the chart's
// own area only: the recording's panel, header and status line stay.
#include "app/nav_session.h"
#include "live/chart_redraw.h"
#include "track/recording_companion.h"

void run_recording(NavSession& session);

class RecordingChartRedraw final : public live::ChartRedraw {
public:
    // companions: those to tell when the chart has been drawn.
    RecordingChartRedraw(NavSession& session, RecordingCompanion& companions)
        : session_(session), companions_(companions) {}
    void redraw_chart(const live::ChartPlace& place) override;

private:
    NavSession& session_;
    RecordingCompanion& companions_;
};

// Blanks the chart's frame and window, and nothing else of the screen.
void clear_chart_area();
