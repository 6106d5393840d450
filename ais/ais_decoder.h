#pragma once
// From received lines to AIS messages: the sentence, the reassembly of messages
// over several sentences, and the decoding of their bits.
#include <cstdint>
#include <string_view>

#include "ais/ais_message.h"
#include "ais/fragment_assembler.h"

struct AisDecoder {
    FragmentAssembler fragments;
};

// One line as received at now_ms. True when it completes a message of a type
// orika reads, which is then in message; other lines and types are ignored.
bool decode_ais_line(AisDecoder& decoder, std::string_view line, int64_t now_ms, AisMessage& message);
