#pragma once
// What orika reads of an AIS message: the position reports of class A (types 1,
// 2, 3) and class B (18, 19), aids to navigation (21), and the static data of
// types 5, 19, 21 and 24 parts A and B. Values are kept as sent (raw units), so
// that nothing is lost before a reader scales them.
#include <cstdint>

#include "ais/ais_bits.h"

// Values that mean "not available".
constexpr int32_t AIS_LON_UNAVAILABLE = 181 * 600000;  // 1/10000 minute
constexpr int32_t AIS_LAT_UNAVAILABLE = 91 * 600000;
constexpr int AIS_SPEED_UNAVAILABLE = 1023;            // tenths of a knot
constexpr int AIS_COURSE_UNAVAILABLE = 3600;           // tenths of a degree
constexpr int AIS_HEADING_UNAVAILABLE = 511;
constexpr int AIS_STATUS_NONE = -1;                    // the message carries no status
constexpr int AIS_STATUS_AT_ANCHOR = 1;
constexpr int AIS_STATUS_MOORED = 5;

constexpr int AIS_NAME_SIZE = 35;     // 20 characters, 14 more of an aid's name extension, NUL
constexpr int AIS_CALLSIGN_SIZE = 8;  // 7 characters, NUL

struct AisMessage {
    int type = 0;
    uint32_t mmsi = 0;
    bool own_ship = false;      // from a VDO sentence

    // Position reports (1, 2, 3, 18, 19) and aids (21, position only).
    bool has_position_report = false;
    int status = AIS_STATUS_NONE;   // navigation status, types 1 to 3
    int speed = AIS_SPEED_UNAVAILABLE;
    int32_t lon = AIS_LON_UNAVAILABLE;
    int32_t lat = AIS_LAT_UNAVAILABLE;
    int course = AIS_COURSE_UNAVAILABLE;
    int heading = AIS_HEADING_UNAVAILABLE;

    // Static data; has_* says which fields the message carries.
    int part = -1;                  // type 24: 0 part A, 1 part B
    bool has_name = false, has_callsign = false, has_shiptype = false, has_dimensions = false;
    char name[AIS_NAME_SIZE] = {};
    char callsign[AIS_CALLSIGN_SIZE] = {};
    int shiptype = 0;
    int to_bow = 0, to_stern = 0, to_port = 0, to_starboard = 0;
    uint32_t mothership_mmsi = 0;   // type 24 part B of an auxiliary craft (MMSI 98xxxxxxx)
};

// The message in bits; false for a type orika does not read, or a message too
// short to hold the fields orika reads of it.
bool decode_ais_message(const AisBits& bits, AisMessage& message);
