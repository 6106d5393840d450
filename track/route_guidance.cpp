/*
 * Drives the followed route from three events: a fix advances the leg, raises arrivals and sends
 * sentences; a renewal refreshes the readout; a lost fix sends sentences that say so. They share
 * the route session, the overlay layer and last_sent_second, which paces both kinds of sentences.
 * For one position guide_by_fix comes before guide_by_renewal, so that the readout is worked out
 * for the leg active after an arrival.
 */
#include "track/route_guidance.h"

#include <string>

#include "chartview/chart_window.h"
#include "platform/nmea_output.h"
#include "platform/overlay.h"
#include "route/autopilot_sentences.h"
#include "screen/text_screen.h"
#include "track/route_overlay.h"

namespace {

constexpr int64_t MS_PER_SECOND = 1000;

platform::OverlayPlane& route_layer() { return platform::overlay(platform::OverlayLayer::route); }

// Clearing the layer takes the readout's text with it, so the readout has to forget what it drew.
void clear_route_layer(RouteGuidance& g) {
    route_layer().clear();
    g.readout.forget();
}

// The arrival stands until acknowledged, or the next one; leg: the leg ended.
void raise_arrival(RouteGuidance& g, const FollowingStep& step, int leg, int64_t now_ms) {
    if (!g.alarms) return;
    const Route& route = g.routes->active;
    std::string text = "*** WAYPOINT " + waypoint_id(route, size_t(leg)) + " REACHED: ";
    // The next waypoint is looked up only if the route goes on; after the last one, leg + 1 would
    // be past the end.
    text += step.ended ? "the route's end ***" : "on to " + waypoint_id(route, size_t(leg) + 1) + " ***";
    // Dropped first so that a single arrival stands, the newest.
    alarms::clear_alarms(*g.alarms, alarms::AlarmKind::arrival);
    alarms::raise_alarm(*g.alarms, alarms::AlarmKind::arrival, uint32_t(leg), text, now_ms);
}

void send(RouteGuidance& g, const std::string& sentences, int64_t now_ms) {
    // Noted even with no autopilot or nothing to send. These are whole clock seconds: 12999 ms is
    // second 12 and 13000 ms is second 13, so two sends can be 1 ms apart.
    g.last_sent_second = now_ms / MS_PER_SECOND;
    if (g.autopilot && !sentences.empty()) g.autopilot->send(sentences);
}

} // namespace

char autopilot_mode(const char* rmc_mode) { return rmc_mode[0] ? nmea23_mode(rmc_mode[0]) : 'A'; }

void start_route_guidance(RouteGuidance& g) {
    if (!g.routes) return;
    // Noted before the early return: a change that leaves no route followed is then handled once,
    // not at every pass.
    g.activation = g.routes->activations;
    if (!route::route_followed(*g.routes)) return;
    clear_route_layer(g);
    draw_followed_route(g.chart, g.routes->active, g.routes->progress.leg, g.routes->arrival_radius_nm);
    show_route_readout(g.readout, g.routes->active, g.routes->progress.leg, nullptr, std::nullopt);
}

void take_route_changes(RouteGuidance& g) {
    if (!g.routes || g.routes->activations == g.activation) return;
    // start_route_guidance clears only when a route is followed; without this line the old route
    // would stay on the screen when there is none.
    clear_route_layer(g);
    start_route_guidance(g);
}

void guide_by_fix(RouteGuidance& g, const VesselFix& fix, float variation, char mode, int64_t now_ms) {
    if (!g.routes || !route::route_followed(*g.routes)) return;
    // A fix found again is told at once, though the loss was told this second.
    bool regained = g.fix_lost;
    g.fix_lost = false;
    route::RouteSession& r = *g.routes;
    FollowingStep step = follow_route(r.active, r.progress, fix, variation, r.arrival_radius_nm);
    if (step.arrived) {
        // The leg comes from the step, which still describes the one arrived at; r.progress.leg
        // below is already the one to sail next.
        raise_arrival(g, step, step.steering.leg, now_ms);
        // The arrival first, the new leg's right after: the autopilot must not
        // wait a second for its new course.
        send(g, route_sentences(r.active, step, mode), now_ms);
        // The route is drawn once for each leg; only the readout changes at renewals.
        clear_route_layer(g);
        if (step.ended) show_route_ended(g.readout, r.active);
        else draw_followed_route(g.chart, r.active, r.progress.leg, r.arrival_radius_nm);
    } else if (regained || now_ms / MS_PER_SECOND != g.last_sent_second) {
        send(g, route_sentences(r.active, step, mode), now_ms);
    }
}

void lose_fix(RouteGuidance& g, float variation, int64_t now_ms) {
    // Set before the call, which does nothing unless the fix is lost.
    g.fix_lost = true;
    guide_without_fix(g, variation, now_ms);
}

void guide_without_fix(RouteGuidance& g, float variation, int64_t now_ms) {
    if (!g.fix_lost || !g.routes || !route::route_followed(*g.routes)) return;
    if (now_ms / MS_PER_SECOND == g.last_sent_second) return;
    const route::RouteSession& r = *g.routes;
    send(g, no_fix_sentences(r.active, leg_courses(r.active, r.progress.leg, variation)), now_ms);
}

void guide_by_renewal(RouteGuidance& g, const VesselFix& fix, float variation, int64_t now_ms) {
    if (!g.routes || !route::route_followed(*g.routes)) return;
    route::RouteSession& r = *g.routes;
    LegSteering s = steer_leg(r.active, r.progress.leg, fix, variation, r.arrival_radius_nm);
    std::optional<int64_t> to_go = seconds_to_go(s.distance_nm, fix.speed_kt);
    std::optional<int64_t> eta;
    // With now_ms at 10500 and 90 s to go the arrival is second 100; without a time to go eta
    // stays empty, and the readout and the session get it so.
    if (to_go) eta = now_ms / MS_PER_SECOND + *to_go;
    show_route_readout(g.readout, r.active, r.progress.leg, &s, eta);
    r.steering = s;
    r.eta_seconds = eta;
}

void redraw_route_on_chart(const chartview::ChartView& chart, const route::RouteSession& routes) {
    // Only the chart's rectangle is cleared, which spares the readout in the panel. Both edges
    // belong to the area, hence the + 1.
    route_layer().clear_rect(CHART_AREA_LEFT, CHART_AREA_TOP, CHART_AREA_RIGHT - CHART_AREA_LEFT + 1,
                             CHART_AREA_BOTTOM - CHART_AREA_TOP + 1);
    if (route::route_followed(routes))
        draw_followed_route(chart, routes.active, routes.progress.leg, routes.arrival_radius_nm);
}

void end_route_guidance(const RouteGuidance& g) {
    if (g.routes) route_layer().clear();
    if (g.alarms) alarms::clear_alarms(*g.alarms, alarms::AlarmKind::arrival);
}
