#include "track/record_track.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "alarms/alarm_announcer.h"
#include "gps/current_position.h"
#include "gps/gps_source_option.h"
#include "gps/nmea_reader.h"
#include "gps/port_failure.h"
#include "gps/serial_driver.h"
#include "navmath/coordinate_text.h"
#include "navmath/decimal_text.h"
#include "platform/clock.h"
#include "platform/framebuffer.h"
#include "platform/readable_text.h"
#include "platform/text_encoding.h"
#include "screen/coordinate_print.h"
#include "screen/text_screen.h"
#include "track/danger_points.h"
#include "track/fix_filter.h"
#include "track/log_name.h"
#include "track/log_output.h"
#include "track/recording_prompts.h"
#include "track/route_guidance.h"
#include "track/ship_marker.h"
#include "track/track_writer.h"

namespace {

constexpr int64_t FIRST_RECORD_DELAY_S = 5;
constexpr int64_t ONE_DAY_S = 86400;
constexpr int64_t CLOCK_JUMP_S = 82800; // 23 hours

struct RecordingState {
    TrackLogFile log;
    int16_t interval_s = 0;
    int64_t next_write_time = 0; // clock seconds
    bool schedule_started = false;
    int alarm = 0;
    int marker_started = 0;
    FixFilter filter;
    RouteGuidance guidance;
    alarms::AlarmAnnouncer announcer;
};

void show_fix_label(const char* utc_time, const char* label) {
    set_text_cursor(4, 1);
    print_text(" %s  %s", utc_time, label);
}

// A new renewed position: danger test, readout, track, and the record when due.
void renew_position(RecordingState& r, const RecordingContext& run, const std::string& clock, int64_t now) {
    const FixFilter& f = r.filter;
    r.alarm = check_danger_points(run.chart, run.dangers, f.renewed_lat, f.renewed_lon);
    if (run.alarms) report_danger_alarm(*run.alarms, r.alarm != 0, platform::clock_now_ms());
    set_text_cursor(10, 5);
    print_latitude(f.renewed_lat);
    set_text_cursor(11, 4);
    print_longitude(f.renewed_lon);
    draw_ship_marker(run.chart, run.ship_marker, r.marker_started, RECORDED_TRACK_COLOUR, f.renewed_lat, f.renewed_lon);
    r.marker_started = 1;
    if (run.companion) run.companion->take_renewal(f.renewed_lat, f.renewed_lon);
    set_text_cursor(3, 1);
    print_text(" %s  Renewed ", clock.c_str());
    if (now < r.next_write_time) return;
    write_track_record(run.writer, r.log, clock, now, f.renewed_lat, f.renewed_lon, run.magnetic_variation);
    // From the due time, not from now: after a long run of invalid fixes the
    // schedule catches up with one record per renewal.
    r.next_write_time += r.interval_s;
}

// The followed route by a fix that was not a jump and, at a renewal, its readout
// by the renewed position with the fix's course and speed.
void guide_route(RecordingState& r, const RecordingContext& run, const RmcFields& fields, float lat, float lon,
                 bool renewed) {
    VesselFix fix{lat, lon, float(read_decimal(fields.course_text)), float(read_decimal(fields.speed_text))};
    char mode = autopilot_mode(fields.mode);
    int64_t now_ms = platform::clock_now_ms();
    guide_by_fix(r.guidance, fix, run.magnetic_variation, mode, now_ms);
    if (!renewed) return;
    VesselFix renewed_fix{r.filter.renewed_lat, r.filter.renewed_lon, fix.course_true, fix.speed_kt};
    guide_by_renewal(r.guidance, renewed_fix, run.magnetic_variation, now_ms);
}

void take_sentence(RecordingState& r, const RecordingContext& run, const NmeaSentence& sentence,
                   const std::string& clock, int64_t now) {
    RmcFields fields{};
    if (!parse_rmc(sentence.view(), fields, run.magnetic_variation)) {
        show_fix_label(fields.utc_time, "N.A.    ");
        lose_fix(r.guidance, run.magnetic_variation, platform::clock_now_ms());
        return;
    }
    set_text_cursor(8, 3);
    put_text("Position    ");
    show_fix_label(fields.utc_time, "GPS     ");
    float lat = parse_nmea_latitude(fields.lat_text, fields.lat_hemisphere);
    float lon = parse_nmea_longitude(fields.lon_text, fields.lon_hemisphere);
    FixOutcome outcome = filter_fix(r.filter, lat, lon);
    // The live navigation measures from the latest fix the filter took, not a jump.
    if (run.companion && outcome != FixOutcome::rejected) run.companion->take_fix(lat, lon, fields);
    if (outcome == FixOutcome::rejected) show_fix_label(fields.utc_time, "S.A.    ");
    if (outcome != FixOutcome::rejected) run.port.last_fix = gps::FixPosition{lat, lon};
    if (outcome == FixOutcome::renewed) renew_position(r, run, clock, now);
    if (outcome != FixOutcome::rejected) guide_route(r, run, fields, lat, lon, outcome == FixOutcome::renewed);
}

void take_timeout(RecordingState& r, const RecordingContext& run, const std::string& clock, int64_t now) {
    show_no_rmc();
    lose_fix(r.guidance, run.magnetic_variation, platform::clock_now_ms());
    drop_partial_average(r.filter);
    if (now < r.next_write_time) return;
    show_store_result(clock, store_log_line(r.log, clock, clock + " NONE NONE NONE NONE"));
    // Each no-fix record restarts the schedule from now: no catch-up after silence.
    r.next_write_time = now + r.interval_s;
}

// The time of day of the records and the panel: the machine's, or the record
// clock's (which may follow the receiver).
std::string clock_text_now(const RecordingContext& run, int64_t now) {
    if (!run.clock) return platform::clock_text(now);
    return track::record_clock_text(*run.clock, track::record_clock_seconds(*run.clock, platform::clock_now_ms()));
}

// What the reader hears besides RMC goes to the companion; each pass of its wait
// also lets the route guidance tell the autopilot, once a second, that the fix is
// lost, and the alarms be shown and sounded.
class ReaderPasses final : public ReaderCompanion {
public:
    ReaderPasses(RecordingState& r, const RecordingContext& run) : r_(r), run_(run) {}
    void take_line(std::string_view line) override {
        if (run_.companion) run_.companion->take_line(line);
    }
    bool take_key(int key) override { return run_.companion && run_.companion->take_key(key); }
    bool poll() override {
        bool busy = run_.companion && run_.companion->poll();
        take_route_changes(r_.guidance);
        guide_without_fix(r_.guidance, run_.magnetic_variation, platform::clock_now_ms());
        if (run_.alarms) alarms::announce_alarms(r_.announcer, *run_.alarms, platform::clock_now_ms());
        return busy;
    }

private:
    RecordingState& r_;
    const RecordingContext& run_;
};

} // namespace

void record_track(const RecordingContext& run) {
    RecordingState r{.guidance = {run.chart, run.routes, run.autopilot, run.alarms}};
    clear_top_line();
    clear_left_panel();
    show_recording_title();
    std::string log_name = ask_log_name(build_log_name());
    r.interval_s = ask_interval_s();
    clear_left_panel();
    std::string log_path = "GPSLG\\" + log_name;
    r.log.file = platform::open_append_file(log_path);
    // A log must never pass off the simulator's positions as a voyage.
    if (gps_source_is_simulated(run.port)) r.log.position_remark = "SIM";
    draw_status_box();
    if (!r.log.file) {
        platform::print_to_terminal("cannot open the track log " + platform::cp932_to_utf8(log_path) + " (" +
                                    platform::last_open_error() + ")");
        show_log_not_open();
    }
    start_route_guidance(r.guidance);
    if (!open_gps_port(run.port, run.chart)) {
        end_route_guidance(r.guidance);
        clear_top_line();
        clear_left_panel();
        return;
    }

    NmeaSentence sentence;
    ReaderPasses passes(r, run);
    ReaderCompanion* reader_companion = run.companion || run.routes || run.alarms ? &passes : nullptr;
    if (run.companion) run.companion->begin();
    for (;;) {
        int result = read_rmc_sentence(run.port, sentence, reader_companion);
        int64_t now = platform::clock_now_seconds();
        std::string clock = clock_text_now(run, now);
        set_text_cursor(2, 1);
        print_text(" %s  now", clock.c_str());
        if (!r.schedule_started) {
            r.next_write_time = now + FIRST_RECORD_DELAY_S;
            r.schedule_started = true;
        }
        // A clock set back by a day would hold the records off for that day.
        if (r.next_write_time - now > CLOCK_JUMP_S) r.next_write_time -= ONE_DAY_S;
        if (r.alarm) put_text("\a");
        if (result == RMC_READ_OK) take_sentence(r, run, sentence, clock, now);
        else if (result == RMC_READ_TIMEOUT) take_timeout(r, run, clock, now);
        else break;
    }
    if (run.companion) run.companion->end();
    r.log.file.reset();
    serial_close(run.port, &serial_config);
    end_route_guidance(r.guidance);
    if (run.alarms) {
        // The circles are watched only while recording.
        report_danger_alarm(*run.alarms, false, platform::clock_now_ms());
        alarms::stop_announcing(r.announcer);
    }
    clear_top_line();
    clear_left_panel();
}
