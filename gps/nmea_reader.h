#pragma once
// Collects NMEA sentences from the serial ring and parses the RMC sentence.
#include <cstddef>
#include <string_view>

namespace gps {
struct SerialPort;
}

constexpr int RMC_READ_OK = 1;      // a new RMC sentence is in the caller's buffer
constexpr int RMC_READ_TIMEOUT = 3; // none within 3 to 4 seconds
constexpr int RMC_READ_ESCAPE = 4;  // Escape was pressed
constexpr int READ_TIMEOUT_S = 3;

// One sentence and a NUL. NMEA 0183 allows 82 characters ("$" and CR LF included)
// but high-precision receivers send up to about 90; a longer run is line noise.
constexpr int NMEA_LINE_SIZE = 128;
constexpr int RMC_FIELD_SIZE = 12; // 11 characters and a NUL

// A sentence as received, from its "$" to the character before its line end.
struct NmeaSentence {
    char text[NMEA_LINE_SIZE] = {};
    size_t length = 0;
    std::string_view view() const { return {text, length}; }
};

struct RmcFields {
    char utc_time[9];       // hh:mm:ss
    char lat_text[RMC_FIELD_SIZE];
    char lat_hemisphere[2]; // N or S
    char lon_text[RMC_FIELD_SIZE];
    char lon_hemisphere[2]; // E or W
    char speed_text[RMC_FIELD_SIZE];  // knots; empty when the receiver sent none
    char course_text[RMC_FIELD_SIZE]; // degrees true; empty when the receiver sent none
    char mode[2];                     // NMEA 2.3's mode letter (A, D, E, S, ...); empty before 2.3
    char date_text[RMC_FIELD_SIZE];   // ddmmyy as sent; empty when the receiver sent none
};

// What a screen does while the reader waits, beside the RMC sentences: the
// recording screen's live navigation (AIS, alarms, its own keys).
class ReaderCompanion {
public:
    virtual ~ReaderCompanion() = default;
    // A line from a "!" (AIS) or a "$" sentence other than RMC (the instruments')
    // in the same stream, as received, not yet checked.
    virtual void take_line(std::string_view line) = 0;
    // A key pressed, as poll_key_code gives it (an extended key is EXTENDED_KEY
    // + its scan code); true when it was the companion's, and the reader then
    // neither swallows it nor ends on it.
    virtual bool take_key(int key) = 0;
    // Once per pass of the reader: other receivers, timed work. True when it did
    // something, so that the reader looks again before it sleeps.
    virtual bool poll() = 0;
};

// Reads from the open port. Returns RMC_READ_OK with the sentence in sentence,
// or RMC_READ_TIMEOUT or RMC_READ_ESCAPE with it empty; other keys pressed
// meanwhile are swallowed (or given to the companion). Damaged sentences are never
// taken: a wrong checksum, a control character inside, or no checksum and fields
// missing. Without a companion the lines it would take are passed over.
int read_rmc_sentence(gps::SerialPort& port, NmeaSentence& sentence, ReaderCompanion* companion = nullptr);

// Reads the fields by position. True for a valid fix (status A, position fields of
// the right shape, mode not N), with fields filled; false with only utc_time
// written. A sound variation in the sentence (a number within 180 degrees and the
// letter E or W) replaces variation (east positive).
bool parse_rmc(std::string_view sentence, RmcFields& fields, float& variation);

// "hhmmss..." to "hh:mm:ss"; out holds at least 9 bytes.
void format_utc_time(std::string_view time_field, char* out);
