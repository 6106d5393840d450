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
    // with_ais: lines from a "!" (AIVDM, AIVDO) are taken too, whole but unchecked;
    // their own reader checks them. A "!" inside a "$" sentence stays a character
    // of it, so the RMC sentences taken are the same either way.
    explicit SentenceCollector(NmeaSentence& into, bool with_ais = false) : sentence_(into), with_ais_(with_ais) {}
    SentenceCollector(const SentenceCollector&) = delete;
    SentenceCollector& operator=(const SentenceCollector&) = delete;

    // Takes bytes until a whole, undamaged RMC sentence (or with_ais a "!" line) is
    // in the buffer; returns how many it took and sets found if it stopped for one.
    // A sentence begun in one call goes on in the next. Nothing before a "$"
    // belongs to a sentence, a "$" always begins a new one, and a line with a
    // control character in it (NUL from a framing error, say) or longer than the
    // buffer is dropped.
    size_t collect(const uint8_t* bytes, size_t count, bool& found);

private:
    NmeaSentence& sentence_;
    bool with_ais_;
    bool started_ = false;
};

// An RMC sentence that arrived whole: its checksum holds, or it has none and has
// every field up to the date. Lower-case hexadecimal digits are accepted.
bool is_whole_rmc(std::string_view sentence);
