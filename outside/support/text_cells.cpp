/*
 * Writes characters and attributes straight into the display's text cells and sets its cursor.
 * PutText neither reads nor moves the cursor, so callers place it themselves.
 */
#include "support/text_cells.hpp"

#include "pc/clock.hpp"
#include "pc/costs.hpp"
#include "pc/journal.hpp"
#include "pc/screen_cells.hpp"

namespace outside {

void EnterTextMode(vpc::Display& display) {
  vpc::Charge(vpc::cost::kModeSwitch);
  vpc::BlankTextCells(display);
  PlaceCursor(display, 0, 0);
  display.mode.store(vpc::Mode::Text80);
  vpc::Journal("mode text");
}

void PutText(vpc::Display& display, int row, int column, std::string_view text, std::uint8_t attribute) {
  // A row or column outside the screen at the start writes nothing; the check in the loop then
  // stops at the right edge, before a cut-off character is charged.
  if (row < 0 || row >= vpc::kTextRows || column < 0) return;
  for (char c : text) {
    if (column >= vpc::kTextColumns) break;
    vpc::Charge(vpc::cost::kCharacter);
    display.text[row][column][0] = static_cast<std::uint8_t>(c);
    display.text[row][column][1] = attribute;
    ++column;
  }
}

void PlaceCursor(vpc::Display& display, int row, int column) {
  display.cursorRow = static_cast<std::uint8_t>(row);
  display.cursorColumn = static_cast<std::uint8_t>(column);
}

void HideCursor(vpc::Display& display) { PlaceCursor(display, vpc::kTextRows, 0); }

}  // namespace outside
