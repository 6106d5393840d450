#pragma once
// Glyphs of code page 932, built from GNU Unifont at build time.
#include <cstdint>

namespace platform {

// 16 rows of 8 pixels (bit 7 is the left pixel) for a single-byte character.
const uint8_t* glyph_single_byte(uint8_t code);

// 16 rows of 16 pixels (bit 15 is the left pixel) for a two-byte character,
// or nullptr when the code has no glyph.
const uint16_t* glyph_double_byte(uint8_t lead, uint8_t trail);

} // namespace platform
