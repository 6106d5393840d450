#pragma once
// Track logs hold local times of day: the machine's zone, or a fixed offset from
// UTC that the user gives (--utc-offset) for a log recorded elsewhere.
#include <cstdint>
#include <optional>

#include "platform/clock.h"

// The local date and time of a moment (seconds since 1970, UTC): in the
// machine's zone without an offset, otherwise that many minutes ahead of UTC.
platform::LocalTime local_time_of(int64_t utc_seconds, std::optional<int> utc_offset_minutes);
