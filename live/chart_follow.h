#pragma once
// The recording screen's chart kept with the boat, and moved and rescaled
// without stopping the recording. Each new chart is one a chart move could
// have picked (live/chart_picks.h), drawn by the application (ChartRedraw);
// the track recorded so far is plotted on it again. Keys, while recording:
//   F          following on and off (the header line says which for 2 s)
//   PgUp, PgDn the chart move's ROLL DOWN and ROLL UP, about the ship
//   arrows     the chart half a window that way; following goes off
//   Ctrl+F     the chart drawn again as it stands
// The wheel zooms about the pointer over the chart window. With following off
// a ship off the chart gets an arrow at the window's edge, with its bearing and
// distance from the chart's centre.
#include <cstdint>
#include <optional>

#include "chartview/chart_view.h"
#include "live/chart_redraw.h"
#include "live/track_history.h"
#include "track/recording_companion.h"
#include "track/ship_marker.h"

namespace live {

class ChartFollow final : public RecordingCompanion {
public:
    ChartFollow(const chartview::ChartView& chart, ChartRedraw& redraw, track::ShipMarker& marker)
        : chart_(chart), redraw_(redraw), marker_(marker) {}

    void begin() override;
    void end() override;
    void take_fix(float lat, float lon, const RmcFields& fields) override;
    void take_renewal(float lat, float lon) override { track_.add(lat, lon); }
    void chart_redrawn() override;
    void take_line(std::string_view /*line*/) override {}
    bool take_key(int key) override;
    bool poll() override;

    const TrackHistory& track() const { return track_; }

private:
    ScreenPoint ship_pixel() const;
    void set_following(bool on);
    void follow_if_due();
    void ask_for(const ChartPick& pick) { wanted_ = place_of_pick(chart_, pick); }
    void draw_layer();

    const chartview::ChartView& chart_;
    ChartRedraw& redraw_;
    track::ShipMarker& marker_;
    TrackHistory track_;
    bool following_ = true;
    bool has_ship_ = false;
    float ship_lat_ = 0, ship_lon_ = 0; // the latest accepted fix
    std::optional<ChartPlace> wanted_;  // drawn at the next poll
    int64_t notice_until_ms_ = 0;       // 0: no notice
    bool layer_changed_ = false;
};

} // namespace live
