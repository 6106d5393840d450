#pragma once
// The other vessels and aids heard on AIS, one entry per MMSI, in the program's
// units: float degrees (longitudes east from 0 to 360, as on the GPS path),
// knots, degrees true. Bounded: at most MAX_AIS_TARGETS, the one heard longest ago
// giving way to a new one; silent targets are removed.
#include <cstdint>
#include <vector>

#include "ais/ais_message.h"

constexpr size_t MAX_AIS_TARGETS = 2000;
// Class A reports at least every 3 minutes (at anchor), class B every 3 minutes
// when slow, aids every 3 minutes: two or four reports missed.
constexpr int64_t CLASS_A_SILENCE_MS = 6 * 60 * 1000;
constexpr int64_t CLASS_B_SILENCE_MS = 12 * 60 * 1000;

// Class A reports its position every 10 s or oftener under way, every 3 minutes
// at anchor or moored and not faster than 3 knots; class B every 30 s faster than
// 2 knots, else every 3 minutes; aids every 3 minutes. Three reports missed and
// a target is lost: its position is only reckoned.
constexpr int64_t CLASS_A_UNDER_WAY_REPORT_MS = 10 * 1000;
constexpr int64_t CLASS_B_UNDER_WAY_REPORT_MS = 30 * 1000;
constexpr int64_t SLOW_REPORT_MS = 3 * 60 * 1000;
constexpr int MISSED_REPORTS_OF_A_LOST_TARGET = 3;

enum class AisClass : uint8_t { a, b, aid };

struct AisTarget {
    uint32_t mmsi = 0;
    AisClass ais_class = AisClass::a;
    bool has_position = false, has_speed = false, has_course = false, has_heading = false;
    float lat = 0, lon = 0;     // degrees
    float speed = 0;            // knots over ground
    float course = 0;           // degrees true over ground
    int heading = AIS_HEADING_UNAVAILABLE;
    int status = AIS_STATUS_NONE;
    char name[AIS_NAME_SIZE] = {};
    char callsign[AIS_CALLSIGN_SIZE] = {};
    int shiptype = 0;
    int to_bow = 0, to_stern = 0, to_port = 0, to_starboard = 0;
    int64_t last_heard_ms = 0;
    int64_t reported_ms = 0;    // when the position was reported
};

struct AisTargetTable {
    std::vector<AisTarget> targets; // in no particular order
};

// Enters a message heard at now_ms. Messages of the own ship (VDO) are not targets.
void update_targets(AisTargetTable& table, const AisMessage& message, int64_t now_ms);

// Removes class A targets silent for longer than CLASS_A_SILENCE_MS, class B
// targets and aids for longer than CLASS_B_SILENCE_MS.
void remove_silent_targets(AisTargetTable& table, int64_t now_ms);

const AisTarget* find_target(const AisTargetTable& table, uint32_t mmsi);

// How often the target reports its position by its class, status and speed.
int64_t report_interval_ms(const AisTarget& target);

// The position is older than MISSED_REPORTS_OF_A_LOST_TARGET report intervals.
bool target_is_lost(const AisTarget& target, int64_t now_ms);
