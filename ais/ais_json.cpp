#include "ais/ais_json.h"

#include <charconv>

namespace {

void add_key(std::string& out, std::string_view name) {
    out += ",\"";
    out += name;
    out += "\":";
}

void add_raw(std::string& out, std::string_view name, std::string_view value) {
    add_key(out, name);
    out += value;
}

void append_whole(std::string& out, uint64_t value) {
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void add_int(std::string& out, std::string_view name, long value) {
    add_key(out, name);
    if (value < 0) out += '-';
    append_whole(out, value < 0 ? 0 - uint64_t(value) : uint64_t(value));
}

// units / 10^decimals with that many decimals, exact, as printf's "%.Nf" prints
// the same quotient: every value scaled here is a whole number of units, and
// printf's formatting of doubles was most of --decode's time.
void add_fixed(std::string& out, std::string_view name, int64_t units, int decimals) {
    add_key(out, name);
    if (units < 0) out += '-';
    uint64_t magnitude = units < 0 ? 0 - uint64_t(units) : uint64_t(units), scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    append_whole(out, magnitude / scale);
    out += '.';
    char digits[20];
    uint64_t fraction = magnitude % scale;
    for (int i = decimals - 1; i >= 0; --i, fraction /= 10) digits[i] = char('0' + fraction % 10);
    out.append(digits, size_t(decimals));
}

void add_text(std::string& out, std::string_view name, const char* value) {
    add_key(out, name);
    append_json_string(out, value);
}

// Class A speeds have two words of their own, as gpsd prints them.
void add_speed(std::string& out, const AisMessage& m) {
    bool class_a = m.type <= 3;
    if (class_a && m.speed == AIS_SPEED_UNAVAILABLE)
        add_raw(out, "speed", "\"nan\"");
    else if (class_a && m.speed == AIS_SPEED_UNAVAILABLE - 1)
        add_raw(out, "speed", "\"fast\"");
    else
        add_fixed(out, "speed", m.speed, 1); // tenths of a knot
}

// Degrees with 6 decimals from 1/10000 minute: millionths of a degree are 5/3
// of it, rounded to the nearest (never a tie: the remainder is a third).
void add_degrees(std::string& out, std::string_view name, int32_t ten_thousandths_of_minute) {
    int64_t units = ten_thousandths_of_minute, magnitude = units < 0 ? -units : units;
    int64_t millionths = (10 * magnitude + 3) / 6;
    add_fixed(out, name, units < 0 ? -millionths : millionths, 6);
}

void add_position(std::string& out, const AisMessage& m) {
    add_degrees(out, "lon", m.lon);
    add_degrees(out, "lat", m.lat);
}

} // namespace

void append_json_string(std::string& out, std::string_view value) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    for (char c : value) {
        auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x80) {
            out += "\\u00";
            out += HEX[byte >> 4];
            out += HEX[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

void append_ais_message_json(std::string& out, const AisMessage& m) {
    out += "{\"class\":\"AIS\"";
    add_int(out, "type", m.type);
    add_int(out, "mmsi", long(m.mmsi));
    add_raw(out, "scaled", "true");
    if (m.part >= 0) add_raw(out, "part", m.part == 0 ? "\"A\"" : "\"B\"");
    if (m.status != AIS_STATUS_NONE) add_int(out, "status", m.status);
    if (m.has_position_report && m.type != 21) {
        add_speed(out, m);
        add_position(out, m);
        add_fixed(out, "course", m.course, 1); // tenths of a degree
        add_int(out, "heading", m.heading);
    }
    if (m.has_callsign) add_text(out, "callsign", m.callsign);
    // Aids to navigation have a name, not a ship name.
    if (m.has_name) add_text(out, m.type == 21 ? "name" : "shipname", m.name);
    if (m.type == 21) add_position(out, m);
    if (m.has_shiptype) add_int(out, "shiptype", m.shiptype);
    if (m.mothership_mmsi) add_int(out, "mothership_mmsi", long(m.mothership_mmsi));
    if (m.has_dimensions) {
        add_int(out, "to_bow", m.to_bow);
        add_int(out, "to_stern", m.to_stern);
        add_int(out, "to_port", m.to_port);
        add_int(out, "to_starboard", m.to_starboard);
    }
    out += '}';
}
