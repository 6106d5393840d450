// What orika reads from each line of a file of NMEA sentences, one JSON object a
// line, for the checks against independent parsers: {"values":{...}} with the
// instrument store's quantities that the line gave (none when it was refused),
// in the store's units.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "gps/instrument_feed.h"

namespace {

using instruments::Quantity;

constexpr const char* NAMES[instruments::QUANTITY_COUNT] = {
    "sog_kt",           "cog_true_deg",           "cog_magnetic_deg",       "heading_true_deg",
    "heading_magnetic_deg", "magnetic_deviation_deg", "magnetic_variation_deg", "depth_below_transducer_m",
    "transducer_offset_m",  "apparent_wind_angle_deg", "apparent_wind_speed_kt", "true_wind_angle_deg",
    "true_wind_speed_kt",   "water_speed_kt",          "water_temperature_c",    "fix_quality",
    "satellites_used",      "hdop",                    "pdop",                   "vdop",
    "fix_mode"};
static_assert(std::size(NAMES) == instruments::QUANTITY_COUNT);

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: instrument_sentences_read FILE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        instruments::InstrumentStore store;
        bool taken = !line.empty() && instruments::take_sentence(store, line, "test", 0);
        std::string out = taken ? "{\"values\":{" : "{\"refused\":true,\"values\":{";
        const char* comma = "";
        for (size_t q = 0; q < instruments::QUANTITY_COUNT; ++q) {
            auto v = instruments::current_value(store, Quantity(q), 0);
            if (!v) continue;
            char number[48];
            std::snprintf(number, sizeof number, "%.9g", double(v->value));
            out += std::string(comma) + "\"" + NAMES[q] + "\":" + number;
            comma = ",";
        }
        if (auto t = instruments::current_utc_time(store, 0))
            out += std::string(comma) + "\"utc_ms\":" + std::to_string(t->value);
        std::cout << out << "}}\n";
    }
    return 0;
}
