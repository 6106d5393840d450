#pragma once
// The moment a receiver's RMC sentence names, for a clock that follows the
// receiver (--time gps).
#include <cstdint>
#include <optional>

#include "gps/nmea_reader.h"

namespace gps {

// The date (ddmmyy) and time of day (hh:mm:ss) of a fix's fields as milliseconds
// since 1970 in UTC; none when either is no real date or time, as a receiver
// sends before it has found them (an empty date, zeros). Two-digit years from
// 80 are 1980 to 1999 (GPS time begins in 1980), the others 2000 to 2079; a
// leap second (60) is taken as the first second of the next minute.
std::optional<int64_t> rmc_utc_ms(const RmcFields& fields);

} // namespace gps
