// What the display's hardware does to its memory, once for every program that writes the display directly:
// a mode set anew, blank text cells, a text screen scrolled, a character of the 8 x 8 font in graphics.
#pragma once

#include <cstdint>

#include "machine.hpp"

namespace vpc {

constexpr std::uint8_t kNormalAttribute = 0x07;  // light grey on black

// Sets `mode` as a mode switch does: every pixel 0, the default palette, every text cell blank, the cursor at
// the top left. So nothing drawn and no palette carries over.
void SetModeAnew(Display& display, Mode mode);

// Row `row` (from 0) of the text cells blank in `attribute`; a row off the grid is ignored.
void BlankTextRow(Display& display, int row, std::uint8_t attribute = kNormalAttribute);

// Every text cell blank in the normal attribute.
void BlankTextCells(Display& display);

// The text cells up by one row, the bottom row blank.
void ScrollTextUp(Display& display);

// Character `character` of the 8 x 8 font with its top-left pixel at (x, y), wholly on the screen: the glyph's
// pixels in `colour`, the others 0.
void DrawGlyph(Display& display, int x, int y, std::uint8_t character, std::uint8_t colour);

}  // namespace vpc
