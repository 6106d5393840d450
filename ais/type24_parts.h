#pragma once
// The two parts of a type 24 message joined as gpsd joins them, so that a reader
// gets one object for both: a part B takes the name of the part A of its MMSI
// among the last TYPE24_PARTS_KEPT parts A. Parts A are kept in turn, each over
// the one kept longest ago, and each is joined once.
#include <array>
#include <cstdint>

#include "ais/ais_message.h"

constexpr int TYPE24_PARTS_KEPT = 8;

struct Type24PartA {
    bool kept = false;
    uint32_t mmsi = 0;
    char name[AIS_NAME_SIZE] = {};
};

struct Type24Parts {
    std::array<Type24PartA, TYPE24_PARTS_KEPT> parts_a;
    int next = 0; // where the next part A is kept
};

// A part A is kept. A part B gets the name of the first part A of its MMSI in
// the table, which is then given up; without one it stays as it came. Other
// messages are left alone.
void join_type24_parts(Type24Parts& parts, AisMessage& message);
