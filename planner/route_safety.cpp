/*
 * Checks each leg of a route against the region's coast and the danger circles, and shows the
 * result on an overlay plane of its own. route_warnings builds the list in leg order, land before
 * dangers; show_route_safety clears the plane, redraws the affected legs in the warning colour and
 * writes the texts at the window's upper right. Because the marks live on their own plane, they
 * can be removed without redrawing the chart.
 */
#include "planner/route_safety.h"

#include <string_view>

#include "chartfiles/chart_file_size.h"
#include "chartfiles/coast_crossing.h"
#include "chartview/region_table.h"
#include "navmath/course.h"
#include "platform/console.h"
#include "platform/overlay.h"
#include "platform/readable_text.h"
#include "screen/graphics.h"
#include "screen/label_space.h"
#include "track/danger_points.h"

namespace planner {

namespace {

constexpr int WARNING_COLOUR = platform::palette::LIGHT_RED;
constexpr uint8_t TEXT_BACKGROUND = platform::palette::BLACK;
// The list keeps inside the window as the chart aids do, under their band of longitudes.
constexpr int INSET = 2;
// Leaves one text row and a gap free above the list.
constexpr int LIST_TOP = INSET + platform::CELL_HEIGHT + LabelSpace::GAP;
// A long route's list stops here, its last line counting the rest.
constexpr size_t MAX_LINES = 8;

platform::OverlayPlane& safety_layer() { return platform::overlay(platform::OverlayLayer::route_safety); }

std::vector<Position> positions_of(const Route& route) {
    std::vector<Position> points;
    points.reserve(route.points.size());
    for (const Waypoint& w : route.points) points.push_back({w.lat, w.lon});
    return points;
}

// The legs that meet the region's coast; none when its file cannot be read now.
std::vector<size_t> legs_on_land(const chartview::ChartView& chart, chartfiles::CoastCache& cache,
                                 const std::vector<Position>& points) {
    // Regions count from 1, so the number is checked before it indexes the table at region - 1.
    if (chart.region < 1 || chart.region > REGION_COUNT) return {};
    const std::string path = std::string("COAST\\") + REGION_TABLE[chart.region - 1].coast_file;
    const std::vector<CoastRecord>* coast = cache.records(path, MAX_CHART_FILE_BYTES);
    if (!coast) return {};
    return chartfiles::legs_meeting_coast(*coast, points);
}

ScreenPoint point_at(const chartview::ChartView& chart, const Route& route, std::span<const ScreenPoint> at,
                     size_t i) {
    // Screen points handed in by the caller take precedence; a point beyond their end, or every
    // point when the span is empty, is mapped from its coordinates.
    if (i < at.size()) return at[i];
    return {lon_to_x(chart, route.points[i].lon), lat_to_y(chart, route.points[i].lat)};
}

// What a danger circle is called: its file's name without the DGP ending (and
// the dot before it), made readable.
std::string danger_name(const char* file_name) {
    // "REEF.DGP" and "REEFDGP" both give "REEF"; a file named just "DGP" would leave nothing, so
    // its whole name is used. The ending is matched in capitals only.
    const std::string_view name = file_name;
    std::string_view bare = name;
    if (bare.ends_with("DGP")) {
        bare.remove_suffix(3);
        if (bare.ends_with('.')) bare.remove_suffix(1);
    }
    return platform::console_readable(bare.empty() ? name : bare);
}

} // namespace

std::vector<LegWarning> route_warnings(const chartview::ChartView& chart, const ChartHazards& hazards,
                                       const Route& route) {
    const std::vector<Position> points = positions_of(route);
    const std::vector<size_t> on_land = legs_on_land(chart, hazards.coast_cache, points);
    const chartfiles::DangerTable& dangers = hazards.dangers;
    std::vector<LegWarning> warnings;
    // Walks the land legs in step with the loop below, which works only while they come in
    // ascending order without repeats.
    auto land = on_land.begin();
    // Written as i + 1 < size because size() - 1 would wrap on an empty route. Four points give
    // legs 0 to 2, shown as Leg 1 to Leg 3.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const std::string leg = "Leg " + std::to_string(i + 1);
        if (land != on_land.end() && *land == i) {
            warnings.push_back({i + 1, leg + " crosses land"});
            ++land;
        }
        // Not an else: a leg can cross land and pass several circles, with one warning for each.
        for (int d = 0; d < dangers.count; ++d)
            if (leg_passes_danger_circle(chart, dangers.lat[d], dangers.lon[d], dangers.radius[d], points[i],
                                         points[i + 1]))
                warnings.push_back({i + 1, leg + " passes danger " + danger_name(dangers.file_name[d])});
    }
    return warnings;
}

void show_route_safety(const chartview::ChartView& chart, const ChartHazards& hazards, const Route& route,
                       std::span<const ScreenPoint> at) {
    // Done before the check, so a route without warnings also removes the marks of the one shown
    // before.
    clear_route_safety();
    const std::vector<LegWarning> warnings = route_warnings(chart, hazards, route);
    platform::OverlayPlane& plane = safety_layer();
    size_t drawn = 0; // legs are numbered from 1
    for (const LegWarning& w : warnings) {
        // Warnings of one leg stand next to each other, so comparing with the last leg drawn is
        // enough to draw it once.
        if (w.leg == drawn) continue;
        // Leg numbers start at 1 and points at 0: leg 3 runs from point 2 to point 3.
        const ScreenPoint from = point_at(chart, route, at, w.leg - 1), to = point_at(chart, route, at, w.leg);
        draw_chart_line(plane, from.x, from.y, to.x, to.y, WARNING_COLOUR);
        drawn = w.leg;
    }
    // Right-aligned, one under another.
    int y = chart.win_top + LIST_TOP;
    auto put_line = [&](const std::string& text) {
        const int width = int(text.size()) * platform::CELL_WIDTH;
        // win_right is the last column inside the window, hence the + 1; the text then ends INSET
        // columns short of the edge.
        plane.put_text(chart.win_right + 1 - INSET - width, y, text, WARNING_COLOUR, TEXT_BACKGROUND);
        y += platform::CELL_HEIGHT;
    };
    // Eight warnings fill the eight lines. With nine, seven are listed and the last line reads
    // "... 2 more warnings", so the counting line never stands for a single one.
    const size_t listed = warnings.size() <= MAX_LINES ? warnings.size() : MAX_LINES - 1;
    for (size_t i = 0; i < listed; ++i) put_line(warnings[i].text);
    if (listed < warnings.size()) put_line("... " + std::to_string(warnings.size() - listed) + " more warnings");
}

// Empties the whole plane, lines and texts together.
void clear_route_safety() { safety_layer().clear(); }

} // namespace planner
