/*
 * Decides whether a tried PIN is taken and how long the next try must wait. A try inside the wait
 * is answered without comparing it, and neither counts as wrong nor lengthens the wait.
 */
#include "helm/pin_gate.h"

#include <algorithm>

namespace helm {
namespace {

constexpr size_t LONGEST_PIN = 64; // longer tries are cut, so that one costs no more than this

} // namespace

bool same_in_constant_time(std::string_view expected, std::string_view tried) {
    tried = tried.substr(0, LONGEST_PIN);
    unsigned difference = expected.size() != tried.size();
    // Runs the whole length of the try without stopping at a difference, reading 0 past the
    // expected end.
    for (size_t i = 0; i < tried.size(); ++i) {
        unsigned char e = i < expected.size() ? static_cast<unsigned char>(expected[i]) : 0;
        difference |= e ^ static_cast<unsigned char>(tried[i]);
    }
    return difference == 0 && !expected.empty();
}

PinVerdict PinGate::check(std::string_view tried, int64_t now_ms, int64_t& wait_ms) {
    wait_ms = 0;
    if (!has_pin()) return PinVerdict::refused;
    if (now_ms < next_try_ms_) {
        wait_ms = next_try_ms_ - now_ms;
        return PinVerdict::too_soon;
    }
    if (same_in_constant_time(pin_, tried)) {
        wrong_ = 0;
        next_try_ms_ = 0;
        return PinVerdict::accepted;
    }
    // Wrong tries give 1, 2, 4, 8 and 16 s; the sixth gives 32 s, cut to 30, and so do those after
    // it.
    int64_t delay = FIRST_PIN_DELAY_MS << std::min(wrong_, 5);
    wrong_ = std::min(wrong_ + 1, 6);
    next_try_ms_ = now_ms + std::min(delay, LONGEST_PIN_DELAY_MS);
    wait_ms = next_try_ms_ - now_ms;
    return PinVerdict::refused;
}

} // namespace helm
