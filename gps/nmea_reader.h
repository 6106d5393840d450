#pragma once
// Collects NMEA sentences from the serial ring and parses the RMC sentence.

namespace gps {
struct SerialPort;
}

constexpr int RMC_READ_OK = 1;      // a new RMC sentence is in rmc_sentence
constexpr int RMC_READ_TIMEOUT = 3; // none within 3 to 4 seconds
constexpr int RMC_READ_ESCAPE = 4;  // Escape was pressed
constexpr int READ_TIMEOUT_S = 3;

// One sentence and a NUL. NMEA 0183 allows 82 characters ("$" and CR LF included)
// but high-precision receivers send up to about 90; a longer run is line noise.
constexpr int NMEA_LINE_SIZE = 128;
constexpr int RMC_FIELD_SIZE = 12; // 11 characters and a NUL

struct RmcFields {
    char utc_time[9];       // hh:mm:ss
    char lat_text[RMC_FIELD_SIZE];
    char lat_hemisphere[2]; // N or S
    char lon_text[RMC_FIELD_SIZE];
    char lon_hemisphere[2]; // E or W
    char speed_text[RMC_FIELD_SIZE];  // knots
    char course_text[RMC_FIELD_SIZE]; // degrees true
};

// The last RMC sentence read, as received (CR LF included).
extern char rmc_sentence[NMEA_LINE_SIZE];

// Reads from the open port. Returns RMC_READ_OK, RMC_READ_TIMEOUT or
// RMC_READ_ESCAPE; other keys pressed meanwhile are swallowed. A sentence whose
// checksum is present and wrong is damaged and never taken.
int read_rmc_sentence(gps::SerialPort& port);

// Splits rmc_sentence (empty fields collapse, so later fields move up). Returns 1
// for a valid fix and fills fields; 0 otherwise, with only utc_time written. A
// variation in the sentence replaces *magnetic_variation (east positive).
int parse_rmc(RmcFields* fields, float* magnetic_variation);

// "hhmmss..." to "hh:mm:ss"; out holds at least 9 bytes.
void format_utc_time(const char* time_field, char* out);
