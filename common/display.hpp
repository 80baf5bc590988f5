// Display modes, the palette and text.
#pragma once

#include "numbers.hpp"
#include "text.hpp"

namespace quimbo {

// Switches to 320 x 200 with 256 colours: screen colour 0, default palette, cursor at 1, 1, text colour 15.
// Does nothing at all when this program has already set the graphics mode.
void SetGraphicsMode();

// Switches to the 80 x 25 text mode, cleared, with the cursor at 1, 1.
void SetTextMode();

// Clears the screen of the current mode; the cursor goes to 1, 1.
void ClearScreen();

// Palette register `index` (low 8 bits) from red + 256 x green + 65536 x blue; -1 leaves it as it is.
void SetPaletteColour(Integer index, Long colour);

// The colour PrintAt draws characters in, 0 to 255.
void SetTextColour(Integer colour);

// Writes text at row, column of the 40 x 25 grid; the cursor then stands at column 1 of the next row.
void PrintAt(Integer row, Integer column, const Text& text);

}  // namespace quimbo
