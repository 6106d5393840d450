#pragma once
// The instruments' sentences of a stream into the store: each value the
// sentence holds, with the sentence's address as its source.
#include <cstdint>
#include <string_view>

#include "gps/instrument_store.h"

struct RmcFields;

namespace instruments {

// The stream of --gps, as the sources of its values name it.
constexpr std::string_view GPS_STREAM = "gps";

// A sentence as the reader hands it over (GGA, GSA, VTG, HDT, HDG, HDM, DBT,
// DPT, MWV, VHW, MTW, ZDA of any talker); true when it was one of them and
// whole. Its unknown fields leave the store as it was.
bool take_sentence(InstrumentStore& store, std::string_view sentence, std::string_view stream, int64_t now_ms);

// The speed and course of a fix taken from an RMC sentence.
void take_rmc_motion(InstrumentStore& store, const RmcFields& fields, std::string_view stream, int64_t now_ms);

} // namespace instruments
