#pragma once
// The two questions at the start of a recording, answered with echoed line input
// in the left panel; Enter alone keeps the default. An answer that cannot be used
// is refused with a message and asked again.
#include <cstdint>
#include <string>

// Row 3: " NAME = " and the default (today's date name).
std::string ask_log_name(const std::string& default_name);

// Row 4: the interval in minutes; the result is in seconds (default 60). It is
// held as a 16-bit count of seconds, so at most 546 minutes either way.
constexpr int DEFAULT_INTERVAL_S = 60;
constexpr long MAX_INTERVAL_MIN = INT16_MAX / 60;
int16_t ask_interval_s();
