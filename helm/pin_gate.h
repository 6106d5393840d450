#pragma once
// The PIN that lets a page change state (acknowledge alarms, drop and weigh the
// anchor). A wrong PIN makes the next try wait 1 s, and each wrong one after it
// twice as long, up to 30 s, whoever tries; a right one starts the count again.
// PINs are compared in constant time, so that the time taken tells nothing.
#include <cstdint>
#include <string>
#include <string_view>

namespace helm {

constexpr int64_t FIRST_PIN_DELAY_MS = 1000;
constexpr int64_t LONGEST_PIN_DELAY_MS = 30000;

// Whether two strings are the same, in a time that depends only on the length
// of the one tried (up to a bound), not on where they differ.
bool same_in_constant_time(std::string_view expected, std::string_view tried);

enum class PinVerdict { accepted, refused, too_soon };

class PinGate {
public:
    // An empty PIN: none was given, and nothing changes state through a page.
    explicit PinGate(std::string pin) : pin_(std::move(pin)) {}
    bool has_pin() const { return !pin_.empty(); }
    // too_soon: within the wait after a wrong PIN (not looked at); wait_ms says how long is left.
    PinVerdict check(std::string_view tried, int64_t now_ms, int64_t& wait_ms);

private:
    std::string pin_;
    int wrong_ = 0;            // wrong PINs since the last right one
    int64_t next_try_ms_ = 0;  // no try is looked at before
};

} // namespace helm
