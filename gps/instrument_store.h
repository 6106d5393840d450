#pragma once
// The instruments' latest values, each with where it came from and when it
// arrived, for the whole run (the session keeps one). A value is current while
// it is no older than three of its own periods (the time between its arrivals
// from that source, learned as they come), or 5 s while its period is unknown;
// after that it is none, never an old number shown as if it were current.
// Several sources may give one quantity (RMC and VTG the speed, DBT and DPT the
// depth, another receiver): each keeps its own value and period, and the one
// heard first of those that are current is read. Pure: the caller gives the
// times (milliseconds of the program's clock).
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace instruments {

enum class Quantity {
    sog_kt,                   // speed over ground
    cog_true_deg,             // course over ground
    cog_magnetic_deg,
    heading_true_deg,
    heading_magnetic_deg,
    magnetic_deviation_deg,   // east positive, the compass's
    magnetic_variation_deg,   // east positive, as the heading sensor gives it
    depth_below_transducer_m,
    transducer_offset_m,      // DPT's: positive to the waterline, negative to the keel
    apparent_wind_angle_deg,  // from the bow, clockwise
    apparent_wind_speed_kt,
    true_wind_angle_deg,
    true_wind_speed_kt,
    water_speed_kt,           // through the water
    water_temperature_c,
    fix_quality,              // GGA's 0 to 8
    satellites_used,
    hdop,
    pdop,
    vdop,
    fix_mode,                 // GSA's 1 none, 2 2D, 3 3D
};
constexpr size_t QUANTITY_COUNT = size_t(Quantity::fix_mode) + 1;

constexpr size_t SOURCES_PER_QUANTITY = 4;
constexpr int64_t UNKNOWN_PERIOD_LIMIT_MS = 5000;
constexpr int64_t PERIODS_UNTIL_STALE = 3;
// Arrivals closer than this are one reading heard twice (a multiplexer that
// forwards a sentence on two paths), not a period: it would blank the value at once.
constexpr int64_t MIN_PERIOD_MS = 20;

// Where a value came from: the stream and, for NMEA, the sentence's address
// ("gps:SDDPT"); cut to 15 characters.
struct SourceName {
    std::array<char, 16> text{};
    std::string_view view() const { return text.data(); }
    bool operator==(const SourceName& other) const;
};
SourceName source_name(std::string_view stream, std::string_view address = {});

// One source's value of a quantity.
template <class T>
struct Reading {
    T value{};
    SourceName source;
    int64_t arrived_ms = 0;
    std::array<int64_t, 3> intervals_ms{}; // the last ones between arrivals, newest first
    int interval_count = 0;
    bool heard = false;
};

template <class T>
using SourceReadings = std::array<Reading<T>, SOURCES_PER_QUANTITY>; // in the order first heard

struct InstrumentStore {
    std::array<SourceReadings<float>, QUANTITY_COUNT> values;
    SourceReadings<int64_t> utc_ms; // the receiver's date and time (ZDA), ms since 1970 UTC
};

// What reading a quantity gives: its value, source and age.
template <class T>
struct Current {
    T value;
    SourceName source;
    int64_t age_ms;
};

// A value arriving now from source. A source not heard before takes a free
// place, or that of the source heard longest ago.
void take_value(InstrumentStore& store, Quantity quantity, float value, const SourceName& source, int64_t now_ms);
void take_utc_time(InstrumentStore& store, int64_t utc_ms, const SourceName& source, int64_t now_ms);

// The current value, or none.
std::optional<Current<float>> current_value(const InstrumentStore& store, Quantity quantity, int64_t now_ms);
std::optional<Current<int64_t>> current_utc_time(const InstrumentStore& store, int64_t now_ms);

// A reading's learned period (the median of its last three intervals, the
// shorter of two), 0 while unknown; and how old it may be and still be current.
template <class T>
int64_t period_ms(const Reading<T>& reading);
template <class T>
int64_t current_limit_ms(const Reading<T>& reading);

// The first moment after now at which the value that reading quantity gives
// changes by age alone (the current one turns stale); INT64_MAX when none is
// current. For a display that must blank a value as it ages out.
int64_t value_expires_ms(const InstrumentStore& store, Quantity quantity, int64_t now_ms);

} // namespace instruments
