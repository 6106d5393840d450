#pragma once
// Main menu item 2: the recording screen with its companions unless --classic
// (the live navigation, the chart kept with the boat, the followed route), and
// its chart drawn anew for them as a chart move draws it, but over the chart's
// own area only: the recording's panel, header and status line stay.
#include "app/nav_session.h"
#include "live/chart_follow.h"
#include "live/chart_redraw.h"
#include "live/live_recording.h"
#include "live/mob_watch.h"
#include "live/receiver_watch.h"
#include "track/recording_companion.h"
#include "track/recording_companions.h"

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

// The recording's companions over a session, as one for the loop (all): the
// MOB's key (and its question's answer) first, then the chart's, since with an
// alarm up the live navigation takes every other key; the receiver's watch
// takes none.
struct SessionCompanions {
    explicit SessionCompanions(NavSession& session);
    SessionCompanions(const SessionCompanions&) = delete;
    SessionCompanions& operator=(const SessionCompanions&) = delete;

    RecordingCompanions all;
    RecordingChartRedraw redraw;
    live::MobWatch mob;
    live::ChartFollow follow;
    ais::LiveRecording live;
    live::ReceiverWatch receiver;
};
