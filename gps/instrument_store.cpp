/*
 * Keeps up to four sources for a quantity and answers with the first one that is still current. An
 * arriving value finds or makes its source's place, adds the time since the last arrival to that
 * place's intervals, then overwrites the value. Reading derives an age limit from those intervals,
 * so nothing has to be cleared when a source falls silent. The array order is the priority, and
 * heard places stay together at the front.
 */
#include "gps/instrument_store.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace instruments {
namespace {

template <class T>
bool is_current(const Reading<T>& r, int64_t now_ms) {
    return r.heard && now_ms - r.arrived_ms <= current_limit_ms(r);
}

// A source not heard before goes last in the order: into the first free place,
// or, when all are taken, the one heard longest ago leaves its place.
template <class T>
Reading<T>& place_of(SourceReadings<T>& readings, const SourceName& source) {
    // A source that went stale keeps its place, and with it its priority once it is heard again.
    auto heard = [](const Reading<T>& r) { return r.heard; };
    for (Reading<T>& r : readings)
        if (r.heard && r.source == source) return r;
    auto place = std::find_if_not(readings.begin(), readings.end(), heard);
    if (place == readings.end()) {
        auto oldest = std::min_element(readings.begin(), readings.end(),
                                       [](const auto& a, const auto& b) { return a.arrived_ms < b.arrived_ms; });
        // Moves the oldest to the end and closes the gap: with B oldest, A B C D becomes A C D B,
        // and B's place is then reset so that its intervals don't pass to the newcomer.
        std::rotate(oldest, oldest + 1, readings.end());
        place = readings.end() - 1;
    }
    *place = Reading<T>{};
    place->source = source;
    return *place;
}

template <class T>
void take(SourceReadings<T>& readings, T value, const SourceName& source, int64_t now_ms) {
    Reading<T>& r = place_of(readings, source);
    // Must run before arrived_ms is overwritten. A repeat within 20 ms still updates value and
    // time, so arrivals at 0, 5 and 1000 give one interval, 995.
    if (r.heard && now_ms - r.arrived_ms >= MIN_PERIOD_MS) {
        std::copy_backward(r.intervals_ms.begin(), r.intervals_ms.end() - 1, r.intervals_ms.end());
        r.intervals_ms[0] = now_ms - r.arrived_ms;
        r.interval_count = std::min(r.interval_count + 1, int(r.intervals_ms.size()));
    }
    r.value = value;
    r.arrived_ms = now_ms;
    r.heard = true;
}

// Goes by order, not by freshness, so two live sources don't alternate in what is read.
template <class T>
const Reading<T>* current_reading(const SourceReadings<T>& readings, int64_t now_ms) {
    for (const Reading<T>& r : readings)
        if (is_current(r, now_ms)) return &r;
    return nullptr;
}

template <class T>
std::optional<Current<T>> current_of(const SourceReadings<T>& readings, int64_t now_ms) {
    const Reading<T>* r = current_reading(readings, now_ms);
    if (!r) return std::nullopt;
    return Current<T>{r->value, r->source, now_ms - r->arrived_ms};
}

} // namespace

// Every sentence names its source: built and compared without a loop.
SourceName source_name(std::string_view stream, std::string_view address) {
    SourceName name;
    // The last byte stays NUL, which view() relies on to find the end.
    size_t room = name.text.size() - 1;
    size_t n = std::min(stream.size(), room);
    std::memcpy(name.text.data(), stream.data(), n);
    if (!address.empty() && n < room) {
        name.text[n++] = ':';
        std::memcpy(name.text.data() + n, address.data(), std::min(address.size(), room - n));
    }
    return name;
}

// Compares all 16 bytes, which works because source_name leaves the unused ones zero.
bool SourceName::operator==(const SourceName& other) const {
    uint64_t a[2], b[2];
    std::memcpy(a, text.data(), sizeof a);
    std::memcpy(b, other.text.data(), sizeof b);
    return ((a[0] ^ b[0]) | (a[1] ^ b[1])) == 0;
}

template <class T>
int64_t period_ms(const Reading<T>& r) {
    const auto& i = r.intervals_ms;
    switch (r.interval_count) {
    case 0: return 0;
    case 1: return i[0];
    case 2: return std::min(i[0], i[1]);
    // For 1000, 5000, 1100 this is max(1000, min(5000, 1100)) = 1100, so one long gap doesn't
    // stretch the limit.
    default: return std::max(std::min(i[0], i[1]), std::min(std::max(i[0], i[1]), i[2])); // the median
    }
}

template <class T>
int64_t current_limit_ms(const Reading<T>& r) {
    int64_t period = period_ms(r);
    // Recorded intervals are at least MIN_PERIOD_MS, so 0 can only mean unknown. A period of 1000
    // gives a limit of 3000.
    return period ? PERIODS_UNTIL_STALE * period : UNKNOWN_PERIOD_LIMIT_MS;
}

// The header only declares these templates; other files can link to them for these two types.
template int64_t period_ms(const Reading<float>&);
template int64_t period_ms(const Reading<int64_t>&);
template int64_t current_limit_ms(const Reading<float>&);
template int64_t current_limit_ms(const Reading<int64_t>&);

// The enum's number is the array index, and QUANTITY_COUNT is taken from fix_mode, which must
// therefore stay last.
void take_value(InstrumentStore& store, Quantity quantity, float value, const SourceName& source, int64_t now_ms) {
    take(store.values[size_t(quantity)], value, source, now_ms);
}

void take_utc_time(InstrumentStore& store, int64_t utc_ms, const SourceName& source, int64_t now_ms) {
    take(store.utc_ms, utc_ms, source, now_ms);
}

std::optional<Current<float>> current_value(const InstrumentStore& store, Quantity quantity, int64_t now_ms) {
    return current_of(store.values[size_t(quantity)], now_ms);
}

std::optional<Current<int64_t>> current_utc_time(const InstrumentStore& store, int64_t now_ms) {
    return current_of(store.utc_ms, now_ms);
}

int64_t value_expires_ms(const InstrumentStore& store, Quantity quantity, int64_t now_ms) {
    const Reading<float>* r = current_reading(store.values[size_t(quantity)], now_ms);
    // The limit itself is still current, hence the + 1: arrival at 10000 with limit 3000 gives
    // 13001.
    return r ? r->arrived_ms + current_limit_ms(*r) + 1 : INT64_MAX;
}

} // namespace instruments
