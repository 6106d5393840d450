/*
 * Carries a MOB mark from the key press to its cancelling. take_mob_key either makes a mark or
 * opens the question whose answer may cancel it, and steer_to_mob_when_off later turns the mark
 * into the active route. The state lives in ManOverboard, reached through MobParts; its steering
 * flag tells the cancelling which route must be found active before the earlier one is restored.
 */
#include "live/mob_mark.h"

#include "gps/gps_source_option.h"
#include "live/alarm_lines.h"
#include "live/mob_files.h"
#include "live/own_ship.h"
#include "navmath/angles.h"
#include "navmath/mid_latitude_sailing.h"
#include "platform/readable_text.h"

namespace live {
namespace {

constexpr int64_t NOTICE_MS = 3000;

void give_notice(ManOverboard& mob, const std::string& words, int64_t now_ms) {
    mob.notice = words;
    mob.notice_until_ms = now_ms + NOTICE_MS;
}

// Exact comparison of the coordinates works because the MOB route is built from the mark's own
// values; points[1] is the target, points[0] the place where steering began.
bool is_route_to(const Route& route, const MobMark& mark) {
    return route.name == MOB_NAME && route.points.size() == 2 && route.points[1].lat == mark.lat &&
           route.points[1].lon == mark.lon;
}

void mark_mob(const MobParts& p, int64_t now_ms) {
    std::optional<BoatPosition> boat = boat_position(p.live.own, p.port.last_fix, now_ms);
    if (!boat) {
        give_notice(p.mob, "No position yet: no MOB mark", now_ms);
        return;
    }
    MobMark mark{boat->lat,   normalize_360(boat->lon), boat->has_motion, boat->course,
                 boat->speed, now_ms,                   track::record_clock_seconds(p.clock, now_ms)};
    p.mob.mark = mark;
    std::string error;
    // The mark is already held in memory, so a failed write costs neither the mark nor the alarm.
    if (!write_mob_files(mark, p.clock, gps_source_is_simulated(p.port), error)) {
        platform::print_to_terminal("the MOB mark could not be written: " + error);
        give_notice(p.mob, "The MOB mark could not be written", now_ms);
    }
    alarms::raise_alarm(p.alarms, alarms::AlarmKind::mob, 0,
                        ais::mob_warning_text(track::record_clock_text(p.clock, mark.utc_seconds), mark.lat, mark.lon),
                        now_ms);
    // Nothing else is steered to while the boat turns back.
    p.mob.route_before = p.routes.active;
    p.mob.progress_before = p.routes.progress;
    p.mob.steering = false;
    route::stop_following(p.routes);
}

// The route followed before comes back, unless another has been made active meanwhile.
void cancel_mob(const MobParts& p) {
    ManOverboard& mob = p.mob;
    // While steering, the MOB route must still be the active one; before that, no route may be
    // active. Otherwise the route activated meanwhile stays and route_before is dropped.
    bool ours = mob.steering ? is_route_to(p.routes.active, *mob.mark) : p.routes.active.points.empty();
    if (ours) {
        route::activate_route(p.routes, mob.route_before);
        p.routes.progress = mob.progress_before;
    }
    alarms::clear_alarm(p.alarms, alarms::AlarmKind::mob, 0);
    mob.mark.reset();
    mob.steering = false;
    mob.route_before = Route{};
}

} // namespace

std::optional<BoatPosition> boat_position(const ais::OwnShip& own, const std::optional<gps::FixPosition>& last_fix,
                                          int64_t now_ms) {
    // The recording's fix counts unless a screen has taken a different one; then last_fix wins,
    // without motion.
    if (own.has_fix && (!last_fix || (last_fix->lat == own.lat && last_fix->lon == own.lon))) {
        Motion at = ais::own_motion(own, now_ms);
        bool moving = own.has_course && own.has_speed;
        return BoatPosition{at.lat, at.lon, moving, own.course, own.speed};
    }
    if (last_fix) return BoatPosition{last_fix->lat, last_fix->lon, false, 0, 0};
    return std::nullopt;
}

bool take_mob_key(const MobParts& p, int key, int64_t now_ms) {
    ManOverboard& mob = p.mob;
    // The question uses up whatever key comes, so an M here keeps the mark instead of asking
    // again.
    if (mob.asking_to_cancel) {
        mob.asking_to_cancel = false;
        if (key == 'Y' || key == 'y') cancel_mob(p);
        return true;
    }
    if (key != 'M' && key != 'm') return false;
    if (mob.mark) mob.asking_to_cancel = true;
    else mark_mob(p, now_ms);
    return true;
}

void steer_to_mob_when_off(const MobParts& p, float lat, float lon) {
    const ManOverboard& mob = p.mob;
    // With steering set this does nothing more, so a route activated over the MOB route is not
    // replaced at the next fix.
    if (!mob.mark || mob.steering || !p.routes.active.points.empty()) return;
    if (mid_latitude_sailing(lat, lon, mob.mark->lat, mob.mark->lon).distance <= p.routes.arrival_radius_nm) return;
    route::activate_route(p.routes, Route{MOB_NAME, {{"", lat, lon}, {MOB_NAME, mob.mark->lat, mob.mark->lon}}});
    p.mob.steering = true;
}

} // namespace live
