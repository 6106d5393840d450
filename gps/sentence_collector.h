#pragma once
// Sentences out of the receiver's byte stream, into a buffer the caller owns: from
// a "$" (or, when asked, a "!" of AIS) to its line end (CR, LF or both). Knows
// nothing of ports or clocks.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gps/nmea_reader.h"

class SentenceCollector {
public:
    // for_companion: the lines a reader's companion takes come too, whole but
    // unchecked (their own readers check them): those from a "!" (AIVDM, AIVDO)
    // and the "$" sentences other than RMC (the instruments'). A "!" inside a "$"
    // sentence stays a character of it, so the RMC sentences taken are the same
    // either way.
    explicit SentenceCollector(NmeaSentence& into, bool for_companion = false)
        : sentence_(into), for_companion_(for_companion) {}
    SentenceCollector(const SentenceCollector&) = delete;
    SentenceCollector& operator=(const SentenceCollector&) = delete;

    // Takes bytes until a whole, undamaged RMC sentence (or for_companion another line) is
    // in the buffer; returns how many it took and sets found if it stopped for one.
    // A sentence begun in one call goes on in the next. Nothing before a "$"
    // belongs to a sentence, a "$" always begins a new one, and a line with a
    // control character in it (NUL from a framing error, say) or longer than the
    // buffer is dropped.
    size_t collect(const uint8_t* bytes, size_t count, bool& found);

private:
    NmeaSentence& sentence_;
    bool for_companion_;
    bool started_ = false;
};

// Whether a sentence's type is RMC (of any talker), whole or not.
inline bool names_rmc(std::string_view s) { return s.size() >= 6 && s[3] == 'R' && s[4] == 'M' && s[5] == 'C'; }

// An RMC sentence that arrived whole: its checksum holds, or it has none and has
// every field up to the date. Lower-case hexadecimal digits are accepted.
bool is_whole_rmc(std::string_view sentence);
