// The screen font of code page 437, taken at build time from the system's console fonts.
#pragma once

#include <cstdint>

namespace font {

// Rows of the glyph of code page 437 byte c, top row first; bit 7 is the leftmost pixel.
extern const std::uint8_t kGlyph8x8[256][8];    // from /usr/share/consolefonts/Uni2-VGA8.psf.gz
extern const std::uint8_t kGlyph8x16[256][16];  // from /usr/share/consolefonts/Uni2-VGA16.psf.gz

}  // namespace font
