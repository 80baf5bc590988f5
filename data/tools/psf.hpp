// Reading PC console fonts in the PSF1 and PSF2 formats, with their Unicode tables.
#pragma once

#include <cstdint>
#include <vector>

#include "file_io.hpp"

namespace datatools {

struct PsfFont {
  int width = 0;   // pixels
  int height = 0;  // rows
  // Each glyph: height rows of (width + 7) / 8 bytes, top row first, bit 7 of a row's first byte leftmost.
  std::vector<Bytes> glyphs;
  // For each glyph, the single Unicode characters it shows (multi-character sequences are left out);
  // empty for every glyph when the font has no table.
  std::vector<std::vector<char32_t>> unicode;
  bool hasUnicodeTable = false;
};

// Throws std::runtime_error when the bytes are not a complete PSF1 or PSF2 font.
PsfFont ParsePsf(const Bytes& file);

}  // namespace datatools
