// The 256 glyphs of code page 437 from a pixel outline font (a PC ROM font redrawn as squares), rendered
// at its native size to exact bitmaps.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace datatools {

struct PixelGlyphs {
  int width = 0, height = 0;
  std::array<std::vector<unsigned>, 256> rows;  // `height` rows per glyph; bit width - 1 is the leftmost pixel
  std::vector<int> missing;                     // bytes the font has no glyph for; they are left blank
};

// Renders the font at `height` pixels, each byte's glyph found by cp437::ToUnicode, into cells of
// `width` x `height` whose top row is the font's ascender. Bytes 0, 32 and 255 are blank. Throws
// std::runtime_error for a file that is not a font.
PixelGlyphs RenderPixelFont(const std::string& path, int width, int height);

}  // namespace datatools
