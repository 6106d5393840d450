#pragma once
// The binary payload of one AIS message, taken out of its six-bit armoring, and
// the readers of its fields (big-endian bit fields, numbered from 0).
#include <cstdint>
#include <string_view>

// The longest message on the air is 5 slots, 1008 bits; the buffer holds a little
// more so that a few bits of stuffing or a wrong fill count never overrun it.
constexpr int AIS_MAX_BITS = 1056;

struct AisBits {
    uint8_t bytes[AIS_MAX_BITS / 8] = {};
    int bit_count = 0;
};

// Appends the payload characters of one sentence and drops its fill bits (0 to 5)
// from the end. False, with the bits held unchanged (bit_count as it was), when a
// character is not of the armor ("0" to "W", "`" to "w") or the message would
// grow past AIS_MAX_BITS.
bool append_armored(AisBits& bits, std::string_view payload, int fill_bits);

// Bits start .. start + length - 1 (length 1 to 32) as an unsigned or a two's
// complement number; bits past bit_count read as 0.
uint32_t unsigned_field(const AisBits& bits, int start, int length);
int32_t signed_field(const AisBits& bits, int start, int length);

// A six-bit text field of up to chars characters, cut at the first "@" (the
// standard's padding), trailing spaces removed, and never past bit_count. out
// holds chars + 1 bytes; returns the length written.
int text_field(const AisBits& bits, int start, int chars, char* out);
