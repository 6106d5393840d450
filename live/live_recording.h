#pragma once
// The recording screen's live navigation: takes the AIS lines, keys, fixes and
// renewals of one recording and keeps the overlays up to date. Keys, while the
// recording runs (Escape still ends it):
//   T  the target list over the left panel, and back
//   I  the instrument panel over the left panel, and back (of T and I the last wins)
//   A  drop the anchor here (asks for the radius), or weigh it
//   any other key while an alarm is up: acknowledges every alarm of the list
#include <vector>

#include "alarms/alarm_list.h"
#include "chartview/chart_view.h"
#include "gps/instrument_store.h"
#include "live/collision_watch.h"
#include "live/instrument_panel.h"
#include "live/live_navigation.h"
#include "live/own_ship.h"
#include "live/radius_prompt.h"
#include "track/recording_companion.h"

namespace ais {

class LiveRecording final : public RecordingCompanion {
public:
    LiveRecording(LiveNavigation& live, instruments::InstrumentStore& instruments, const chartview::ChartView& chart,
                  alarms::AlarmList& alarms)
        : live_(live), instruments_(instruments), chart_(chart), alarms_(alarms) {}

    void begin() override;
    void end() override;
    void take_fix(float lat, float lon, const RmcFields& fields) override;
    void take_renewal(float lat, float lon) override;
    void chart_redrawn() override { redraw_now_ = true; }
    void take_line(std::string_view line) override;
    bool take_key(int key) override;
    bool poll() override;

private:
    void measure(int64_t now_ms);
    void draw_targets_layer();
    void draw_own_ship_layer(int64_t now_ms);

    LiveNavigation& live_;
    instruments::InstrumentStore& instruments_;
    const chartview::ChartView& chart_;
    alarms::AlarmList& alarms_;
    instruments::InstrumentPanel instrument_panel_;
    OwnShip& own_ = live_.own;
    RadiusPrompt prompt_;
    std::vector<TargetApproach> approaches_; // of the last measure, nearest first
    bool targets_changed_ = false; // since the last measure
    bool own_changed_ = false;
    bool redraw_now_ = false;      // a key or an alarm: draw at once
    bool own_shown_stale_ = false;
    int64_t last_measure_ms_ = 0;
};

} // namespace ais
