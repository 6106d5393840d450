/*
 * Passes one line through parsing, reassembly and decoding, stopping at the first stage that
 * yields nothing.
 */
#include "ais/ais_decoder.h"

#include "ais/vdm_sentence.h"

bool decode_ais_line(AisDecoder& decoder, std::string_view line, int64_t now_ms, AisMessage& message) {
    std::optional<VdmSentence> sentence = parse_vdm_sentence(line);
    AisBits bits;
    if (!sentence || !add_fragment(decoder.fragments, *sentence, now_ms, bits)) return false;
    if (!decode_ais_message(bits, message)) return false;
    // Set last, since decode_ais_message resets the whole message.
    message.own_ship = sentence->own_ship;
    return true;
}
