#pragma once
// Sixteen received bytes at a time, with the compiler's vector types (SSE2 on
// x86-64, NEON on ARM): the receive path's scans run over every byte received.
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using Bytes16 = uint8_t __attribute__((vector_size(16)));

inline Bytes16 load_bytes16(const void* p) {
    Bytes16 v;
    std::memcpy(&v, p, 16);
    return v;
}

// A comparison's result (each byte all ones or zero) as one bit per byte, bit i
// for byte i. SSE2 has the instruction; elsewhere the top bit of each byte is
// gathered into the top byte of each half by one multiplication.
inline unsigned byte_mask(Bytes16 hit) {
#if defined(__SSE2__)
    return unsigned(_mm_movemask_epi8(__m128i(hit)));
#else
    uint64_t low, high;
    std::memcpy(&low, &hit, 8);
    std::memcpy(&high, reinterpret_cast<const char*>(&hit) + 8, 8);
    if constexpr (std::endian::native == std::endian::big) {
        low = __builtin_bswap64(low);
        high = __builtin_bswap64(high);
    }
    constexpr uint64_t TOP_BITS = 0x8080808080808080, GATHER = 0x0002040810204081;
    return unsigned((low & TOP_BITS) * GATHER >> 56) | unsigned((high & TOP_BITS) * GATHER >> 56) << 8;
#endif
}
