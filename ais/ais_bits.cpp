#include "ais/ais_bits.h"

namespace {

// The six bits an armor character stands for, or -1.
int armor_value(unsigned char c) {
    if (c >= '0' && c <= 'W') return c - '0';
    if (c >= '`' && c <= 'w') return c - '0' - 8;
    return -1;
}

} // namespace

bool append_armored(AisBits& bits, std::string_view payload, int fill_bits) {
    if (fill_bits < 0 || fill_bits > 5) return false;
    long total = long(bits.bit_count) + 6 * long(payload.size());
    if (total > AIS_MAX_BITS || total - fill_bits < bits.bit_count) return false;
    // One pass, a byte written whenever eight bits have gathered, starting with
    // those of a byte begun before. A bad character leaves bit_count as it was,
    // so that what was written past it counts for nothing.
    int byte = bits.bit_count >> 3, gathered = bits.bit_count & 7;
    uint32_t pending = gathered ? unsigned(bits.bytes[byte]) >> (8 - gathered) : 0;
    for (char c : payload) {
        int value = armor_value(static_cast<unsigned char>(c));
        if (value < 0) return false;
        pending = pending << 6 | unsigned(value);
        gathered += 6;
        if (gathered >= 8) {
            gathered -= 8;
            bits.bytes[byte++] = uint8_t(pending >> gathered);
        }
    }
    if (gathered) bits.bytes[byte] = uint8_t(pending << (8 - gathered));
    bits.bit_count = int(total) - fill_bits;
    return true;
}

uint32_t unsigned_field(const AisBits& bits, int start, int length) {
    int end = start + length;
    if (start < 0 || end > bits.bit_count) {
        // Only a field cut short by the end of the message reads bit by bit.
        uint64_t value = 0;
        for (int i = start; i < end; ++i) {
            unsigned bit = i >= 0 && i < bits.bit_count ? (bits.bytes[i >> 3] >> (7 - (i & 7))) & 1u : 0u;
            value = value << 1 | bit;
        }
        return uint32_t(value);
    }
    uint64_t window = 0;
    for (int b = start >> 3; b <= (end - 1) >> 3; ++b) window = window << 8 | bits.bytes[b];
    window >>= 7 - ((end - 1) & 7);
    return uint32_t(window & ((uint64_t(1) << length) - 1));
}

int32_t signed_field(const AisBits& bits, int start, int length) {
    uint32_t value = unsigned_field(bits, start, length);
    uint32_t sign = 1u << (length - 1);
    return int32_t(int64_t(value ^ sign) - int64_t(sign));
}

int text_field(const AisBits& bits, int start, int chars, char* out) {
    static constexpr char SIXBIT[] = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_ !\"#$%&'()*+,-./0123456789:;<=>?";
    int available = bits.bit_count > start ? (bits.bit_count - start) / 6 : 0;
    if (chars > available) chars = available;
    int length = 0;
    for (; length < chars; ++length) {
        char c = SIXBIT[unsigned_field(bits, start + 6 * length, 6)];
        if (c == '@') break;
        out[length] = c;
    }
    while (length > 0 && out[length - 1] == ' ') --length;
    out[length] = '\0';
    return length;
}
