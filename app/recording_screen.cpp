/*
 * Runs the track recording on a session together with its companions. run_recording builds them
 * and hands record_track a context that points at them. For a new chart place, redraw_chart moves
 * the view, draws it and then tells the companions through their shared list.
 */
#include "app/recording_screen.h"

#include <algorithm>

#include "app/chart_drawing.h"
#include "app/mob_session.h"
#include "chartview/chart_window.h"
#include "platform/framebuffer.h"
#include "platform/keyboard.h"
#include "track/record_track.h"
#include "track/route_guidance.h"

void clear_chart_area() {
    platform::Framebuffer& fb = platform::framebuffer();
    for (int y = CHART_AREA_TOP; y <= CHART_AREA_BOTTOM; ++y) {
        auto row = fb.pixels.begin() + ptrdiff_t(y) * platform::SCREEN_WIDTH;
        std::fill(row + CHART_AREA_LEFT, row + CHART_AREA_RIGHT + 1, uint8_t(0));
    }
    fb.dirty = true;
}

void RecordingChartRedraw::redraw_chart(const live::ChartPlace& place) {
    chartview::ChartView& chart = session_.chart;
    chart.lat_center = place.lat_center;
    chart.lon_center = place.lon_center;
    chart.range = place.range;
    {
        platform::KeysKeptFromDrawing kept;
        clear_chart_area();
        draw_chart(session_);
    }
    // The clearing wiped the route along with the chart, so it goes back on before the companions
    // hear of the redraw.
    redraw_route_on_chart(chart, session_.routes);
    companions_.chart_redrawn();
}

// Members are built in their declared order: all, then redraw, which refers to it, then follow,
// which takes redraw.
SessionCompanions::SessionCompanions(NavSession& s)
    : redraw(s, all), mob(mob_parts(s)), follow(s.chart, redraw, s.ship_marker),
      live(s.live, s.instruments, s.chart, s.alarms), receiver(s.alarms, s.record_clock, s.instruments) {
    all.add(mob);
    all.add(follow);
    all.add(live);
    all.add(receiver);
}

void run_recording(NavSession& s) {
    RecordingContext run{s.chart, s.dangers, s.gps_port, s.ship_marker, s.track_writer, s.magnetic_variation};
    SessionCompanions companions(s);
    // Under classic the companions are still built, but run never points to them.
    if (!s.classic) {
        run.companion = &companions.all;
        run.routes = &s.routes;
        run.autopilot = s.autopilot.get();
        run.alarms = &s.alarms;
        run.clock = &s.record_clock;
    }
    record_track(run);
}
