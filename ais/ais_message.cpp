#include "ais/ais_message.h"

namespace {

// A message is read when it holds every field orika takes from it, whatever its
// length beyond them (a radio status cut short, a name extension or padding
// longer than the standard's), as gpsd reads them; a shorter one would give
// zeros for data. fields_end is the bit after the last field taken.
bool holds_fields(const AisBits& b, int fields_end) { return b.bit_count >= fields_end; }

constexpr int MOTION_BITS = 87; // speed to heading, as read_motion takes them
constexpr int DIMENSION_BITS = 30;

void read_dimensions(const AisBits& b, int start, AisMessage& m) {
    m.has_dimensions = true;
    m.to_bow = int(unsigned_field(b, start, 9));
    m.to_stern = int(unsigned_field(b, start + 9, 9));
    m.to_port = int(unsigned_field(b, start + 18, 6));
    m.to_starboard = int(unsigned_field(b, start + 24, 6));
}

// Speed, position, course and heading from the given bit of speed on, as types 1
// to 3 (at bit 50) and 18 and 19 (at bit 46) lay them out.
void read_motion(const AisBits& b, int speed_bit, AisMessage& m) {
    m.has_position_report = true;
    m.speed = int(unsigned_field(b, speed_bit, 10));
    m.lon = signed_field(b, speed_bit + 11, 28);
    m.lat = signed_field(b, speed_bit + 39, 27);
    m.course = int(unsigned_field(b, speed_bit + 66, 12));
    m.heading = int(unsigned_field(b, speed_bit + 78, 9));
}

bool read_class_a_position(const AisBits& b, AisMessage& m) {
    if (!holds_fields(b, 50 + MOTION_BITS)) return false;
    m.status = int(unsigned_field(b, 38, 4));
    read_motion(b, 50, m);
    return true;
}

bool read_static_and_voyage(const AisBits& b, AisMessage& m) {
    if (!holds_fields(b, 240 + DIMENSION_BITS)) return false;
    m.has_callsign = m.has_name = m.has_shiptype = true;
    text_field(b, 70, 7, m.callsign);
    text_field(b, 112, 20, m.name);
    m.shiptype = int(unsigned_field(b, 232, 8));
    read_dimensions(b, 240, m);
    return true;
}

bool read_class_b_position(const AisBits& b, AisMessage& m) {
    if (!holds_fields(b, 46 + MOTION_BITS)) return false;
    read_motion(b, 46, m);
    return true;
}

bool read_extended_class_b_position(const AisBits& b, AisMessage& m) {
    if (!holds_fields(b, 271 + DIMENSION_BITS)) return false;
    read_motion(b, 46, m);
    m.has_name = m.has_shiptype = true;
    text_field(b, 143, 20, m.name);
    m.shiptype = int(unsigned_field(b, 263, 8));
    read_dimensions(b, 271, m);
    return true;
}

bool read_aid_to_navigation(const AisBits& b, AisMessage& m) {
    if (!holds_fields(b, 219 + DIMENSION_BITS)) return false;
    m.has_position_report = true;
    m.lon = signed_field(b, 164, 28);
    m.lat = signed_field(b, 192, 27);
    m.has_name = true;
    // A name of all 20 characters goes on in the extension after bit 272.
    int length = text_field(b, 43, 20, m.name);
    if (length == 20 && b.bit_count > 272) text_field(b, 272, AIS_NAME_SIZE - 21, m.name + 20);
    read_dimensions(b, 219, m);
    return true;
}

bool is_auxiliary_craft(uint32_t mmsi) { return mmsi / 10000000 == 98; }

bool read_static_data_report(const AisBits& b, AisMessage& m) {
    m.part = int(unsigned_field(b, 38, 2));
    if (m.part == 0) {
        if (!holds_fields(b, 40 + 6 * 20)) return false;
        m.has_name = true;
        text_field(b, 40, 20, m.name);
        return true;
    }
    if (m.part != 1 || !holds_fields(b, 132 + DIMENSION_BITS)) return false;
    m.has_shiptype = m.has_callsign = true;
    m.shiptype = int(unsigned_field(b, 40, 8));
    text_field(b, 90, 7, m.callsign);
    if (is_auxiliary_craft(m.mmsi))
        m.mothership_mmsi = unsigned_field(b, 132, 30);
    else
        read_dimensions(b, 132, m);
    return true;
}

} // namespace

bool decode_ais_message(const AisBits& bits, AisMessage& message) {
    message = AisMessage{};
    if (bits.bit_count < 38) return false;
    message.type = int(unsigned_field(bits, 0, 6));
    message.mmsi = unsigned_field(bits, 8, 30);
    switch (message.type) {
    case 1:
    case 2:
    case 3: return read_class_a_position(bits, message);
    case 5: return read_static_and_voyage(bits, message);
    case 18: return read_class_b_position(bits, message);
    case 19: return read_extended_class_b_position(bits, message);
    case 21: return read_aid_to_navigation(bits, message);
    case 24: return read_static_data_report(bits, message);
    default: return false;
    }
}
