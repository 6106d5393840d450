#include "ais/ais_json.h"

#include <cstdio>

namespace {

void add_key(std::string& out, const char* name) {
    out += ",\"";
    out += name;
    out += "\":";
}

void add_raw(std::string& out, const char* name, const char* value) {
    add_key(out, name);
    out += value;
}

void add_int(std::string& out, const char* name, long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    add_raw(out, name, text);
}

void add_scaled(std::string& out, const char* name, const char* format, double value) {
    char text[40];
    std::snprintf(text, sizeof text, format, value);
    add_raw(out, name, text);
}

void add_text(std::string& out, const char* name, const char* value) {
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
        add_scaled(out, "speed", "%.1f", m.speed / 10.0);
}

void add_position(std::string& out, const AisMessage& m) {
    add_scaled(out, "lon", "%.6f", m.lon / 600000.0);
    add_scaled(out, "lat", "%.6f", m.lat / 600000.0);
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

std::string ais_message_json(const AisMessage& m) {
    std::string out = "{\"class\":\"AIS\"";
    add_int(out, "type", m.type);
    add_int(out, "mmsi", long(m.mmsi));
    add_raw(out, "scaled", "true");
    if (m.part >= 0) add_raw(out, "part", m.part == 0 ? "\"A\"" : "\"B\"");
    if (m.status != AIS_STATUS_NONE) add_int(out, "status", m.status);
    if (m.has_position_report && m.type != 21) {
        add_speed(out, m);
        add_position(out, m);
        add_scaled(out, "course", "%.1f", m.course / 10.0);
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
    return out;
}
