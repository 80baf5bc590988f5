/*
 * Puts a one-line message on the screen without changing its mode: ShowMessage looks at the
 * current mode and either writes text cells at the cursor or draws glyphs over the top of the
 * picture.
 */
#include "support/message.hpp"

#include <algorithm>

#include "pc/clock.hpp"
#include "pc/costs.hpp"
#include "pc/screen_cells.hpp"
#include "support/text_cells.hpp"

namespace outside {
namespace {

constexpr std::uint8_t kGlyphColour = 15;
constexpr int kGraphicsColumns = vpc::kScreenWidth / 8;

void ShowInText(vpc::Display& display, std::string_view text) {
  // A hidden cursor stands at row 25, so it is first brought back to row 24. From row 24, column
  // 5, the screen scrolls twice: the message ends up in row 23 and the cursor in row 24.
  int row = std::min<int>(display.cursorRow, vpc::kTextRows - 1);
  if (display.cursorColumn != 0) ++row;
  if (row == vpc::kTextRows) {
    vpc::ScrollTextUp(display);
    --row;
  }
  vpc::BlankTextRow(display, row);
  PutText(display, row, 0, text, vpc::kNormalAttribute);
  if (++row == vpc::kTextRows) {
    vpc::ScrollTextUp(display);
    --row;
  }
  PlaceCursor(display, row, 0);
}

void ShowInGraphics(vpc::Display& display, std::string_view text) {
  int columns = std::min<int>(static_cast<int>(text.size()), kGraphicsColumns);
  for (int column = 0; column < columns; ++column) {
    vpc::Charge(vpc::cost::kCharacter);
    vpc::DrawGlyph(display, column * 8, 0, static_cast<std::uint8_t>(text[column]), kGlyphColour);
  }
}

}  // namespace

void ShowMessage(vpc::Display& display, std::string_view text) {
  if (display.mode.load() == vpc::Mode::Graphics) {
    ShowInGraphics(display, text);
  } else {
    ShowInText(display, text);
  }
}

}  // namespace outside
