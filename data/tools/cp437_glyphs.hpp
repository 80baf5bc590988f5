// The 256 glyphs of code page 437, picked from a console font by its Unicode table.
#pragma once

#include <array>
#include <vector>

#include "psf.hpp"

namespace datatools {

struct Cp437Glyphs {
  int height = 0;
  std::array<Bytes, 256> rows;  // one byte per row, bit 7 leftmost
  std::vector<int> borrowed;    // bytes drawn from the fallback font, scaled to our height
  std::vector<int> missing;     // bytes no font has a glyph for; they are left blank
};

// Byte c gets the glyph whose table entry holds cp437::ToUnicode(c), else that of a look-alike
// character, else the fallback font's glyph scaled to this font's height; bytes 0 and 32 are always
// blank. A font without a table is taken to be in code page order. Throws std::runtime_error unless
// the fonts are 8 pixels wide.
Cp437Glyphs PickCp437Glyphs(const PsfFont& font, const PsfFont* fallback = nullptr);

}  // namespace datatools
