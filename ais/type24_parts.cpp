/*
 * Holds the name from a part 0 until another part with the same MMSI claims it for its own
 * message.
 */
#include "ais/type24_parts.h"

#include <cstring>

void join_type24_parts(Type24Parts& parts, AisMessage& message) {
    if (message.type != 24) return;
    if (message.part == 0) {
        Type24PartA& a = parts.parts_a[size_t(parts.next)];
        a.kept = true;
        a.mmsi = message.mmsi;
        std::memcpy(a.name, message.name, sizeof a.name);
        // After slot 7 the index wraps to 0, so it stays valid for parts_a.
        parts.next = (parts.next + 1) % TYPE24_PARTS_KEPT;
        return;
    }
    for (Type24PartA& a : parts.parts_a) {
        if (!a.kept || a.mmsi != message.mmsi) continue;
        a.kept = false;
        message.has_name = true;
        std::memcpy(message.name, a.name, sizeof message.name);
        return;
    }
}
