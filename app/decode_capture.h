#pragma once
// orika --decode FILE: what the program reads from a capture, one JSON object a
// line in gpsd's classes and field names: "AIS" for each AIS message of a type it
// reads (a type 24 part B joined to its part A as gpsd joins them), "TPV" for
// each RMC sentence it takes.
#include <string>
#include <string_view>

#include "ais/ais_decoder.h"
#include "ais/type24_parts.h"
#include "gps/nmea_reader.h"
#include "gps/sentence_collector.h"

// A capture decoded piece by piece, as it is read: a piece may end anywhere, in
// the middle of a sentence too.
class CaptureDecoder {
public:
    CaptureDecoder() = default;
    CaptureDecoder(const CaptureDecoder&) = delete;
    CaptureDecoder& operator=(const CaptureDecoder&) = delete;

    // Appends to out the JSON lines of the sentences the bytes complete.
    void decode(std::string_view bytes, std::string& out);

private:
    // The sentences the receiver path takes, RMC and AIS lines alike.
    NmeaSentence sentence_;
    SentenceCollector collector_{sentence_, true};
    AisDecoder ais_;
    Type24Parts type24_parts_;
    AisMessage message_;
};

// The JSON lines of a whole capture in memory.
std::string decode_capture(std::string_view capture);

// Reads the file a piece at a time and prints its JSON lines on standard output
// as they come. Exit status 0, or 1 with a message when the file cannot be read
// (the lines of what was read before a read error are printed).
int decode_capture_file(const std::string& path);
