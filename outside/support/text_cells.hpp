// The 80 x 25 text cells of the display, for the stand-ins that show text.
#pragma once

#include <cstdint>
#include <string_view>

#include "pc/machine.hpp"
#include "pc/screen_cells.hpp"

namespace outside {

constexpr std::uint8_t kNormalText = vpc::kNormalAttribute;  // light grey on black
constexpr std::uint8_t kBrightText = 0x0F;                   // white on black
constexpr std::uint8_t kTitleBar = 0x1F;                     // white on blue

// Switches to the 80 x 25 text mode with every cell blank and the cursor at the top left.
void EnterTextMode(vpc::Display& display);

// Writes code page 437 `text` into `row` from `column` (both from 0); what passes the right edge is cut off.
void PutText(vpc::Display& display, int row, int column, std::string_view text, std::uint8_t attribute);

void PlaceCursor(vpc::Display& display, int row, int column);

// Moves the cursor below the last row, where it is not seen, as the BIOS hides it: for a screen where nothing
// is typed.
void HideCursor(vpc::Display& display);

}  // namespace outside
