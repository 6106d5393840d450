/*
 * Chooses the screen's palette from the sun's altitude at the ship. The chooser takes place and
 * time afresh on each call; palette_for_sun keeps no state and relies on being told the palette
 * called for last.
 */
#include "app/sun_palette.h"

#include <algorithm>

#include "chartview/region_table.h"
#include "navmath/angles.h"
#include "navmath/sun_position.h"
#include "platform/clock.h"

namespace {

using platform::ScreenPalette;

constexpr double DUSK_BELOW_DEG = 6.0;
constexpr double NIGHT_BELOW_DEG = -6.0;
constexpr double HYSTERESIS_DEG = 1.0;

// Night is tested first, since an altitude below its threshold is below dusk's as well; exactly at
// a threshold the brighter palette holds.
ScreenPalette palette_below(double altitude, double dusk_below, double night_below) {
    if (altitude < night_below) return ScreenPalette::night;
    if (altitude < dusk_below) return ScreenPalette::dusk;
    return ScreenPalette::day;
}

} // namespace

ScreenPalette palette_for_sun(ScreenPalette called_for_last, double sun_altitude_deg) {
    // The palettes run from bright to dark: darker ones come at the thresholds,
    // brighter ones a degree above them.
    ScreenPalette darker = palette_below(sun_altitude_deg, DUSK_BELOW_DEG, NIGHT_BELOW_DEG);
    if (darker > called_for_last) return darker;
    // At 6.5 degrees dusk stays dusk, as 6.5 is below 7, and day stays day, as min never darkens;
    // at 7 dusk turns to day.
    return std::min(called_for_last, palette_below(sun_altitude_deg, DUSK_BELOW_DEG + HYSTERESIS_DEG,
                                                   NIGHT_BELOW_DEG + HYSTERESIS_DEG));
}

SunPlace sun_place(const NavSession& session) {
    if (const auto& fix = session.gps_port.last_fix) return {fix->lat, fix->lon};
    const chartview::ChartView& chart = session.chart;
    if (chart.region != 0) return {chart.lat_center, chart.lon_center};
    const ChartRegion& first = REGION_TABLE[0];
    return {dmm_to_degrees(first.lat_center), dmm_to_degrees(first.lon_center)};
}

platform::PaletteChooser sun_palette_chooser(const NavSession& session) {
    // The session is held by reference, so it must outlive the chooser.
    return [&session](ScreenPalette called_for_last) {
        SunPlace place = sun_place(session);
        return palette_for_sun(called_for_last, sun_altitude_deg(platform::clock_now_seconds(), place.lat, place.lon));
    };
}
