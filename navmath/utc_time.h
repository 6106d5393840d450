#pragma once
// Moments as RFC 3339 text in UTC ("2024-03-03T03:00:09Z"), as GPX files and
// Signal K carry them.
#include <cstdint>
#include <string>

// ms since 1970; with_milliseconds: "...:09.250Z".
std::string utc_time_text(int64_t ms, bool with_milliseconds = false);
