// The screen fonts of code page 437, the PC's own, rendered at build time from pixel outline versions of the
// ROM fonts (Debian's fonts-pc, by VileR, CC BY-SA 4.0).
#pragma once

#include <cstdint>

namespace font {

// Rows of the glyph of code page 437 byte c, top row first; bit 7 is the leftmost pixel.
// The BIOS's 8 x 8 set, from Px_IBM_CGA.ttf.
extern const std::uint8_t kGlyph8x8[256][8];
// The VGA's 9 x 16 text font less its ninth column, from Px_IBM_VGA9.ttf.
extern const std::uint8_t kGlyph8x16[256][16];

}  // namespace font
