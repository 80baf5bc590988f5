#include "support/message.hpp"

#include <algorithm>
#include <cstring>

#include "font/cp437_font.hpp"
#include "pc/clock.hpp"
#include "pc/costs.hpp"
#include "support/text_cells.hpp"

namespace outside {
namespace {

constexpr std::uint8_t kGlyphColour = 15;
constexpr int kGraphicsColumns = vpc::kScreenWidth / 8;

void ScrollTextUp(vpc::Display& display) {
  std::memmove(display.text[0], display.text[1], sizeof display.text - sizeof display.text[0]);
  FillRow(display, vpc::kTextRows - 1, kNormalText);
}

void ShowInText(vpc::Display& display, std::string_view text) {
  int row = std::min<int>(display.cursorRow, vpc::kTextRows - 1);
  if (display.cursorColumn != 0) ++row;
  if (row == vpc::kTextRows) {
    ScrollTextUp(display);
    --row;
  }
  FillRow(display, row, kNormalText);
  PutText(display, row, 0, text, kNormalText);
  if (++row == vpc::kTextRows) {
    ScrollTextUp(display);
    --row;
  }
  PlaceCursor(display, row, 0);
}

void ShowInGraphics(vpc::Display& display, std::string_view text) {
  int columns = std::min<int>(static_cast<int>(text.size()), kGraphicsColumns);
  for (int column = 0; column < columns; ++column) {
    vpc::Charge(vpc::cost::kCharacter);
    const std::uint8_t* glyph = font::kGlyph8x8[static_cast<std::uint8_t>(text[column])];
    for (int y = 0; y < 8; ++y) {
      std::uint8_t* pixel = display.frame + y * vpc::kScreenWidth + column * 8;
      for (int x = 0; x < 8; ++x) pixel[x] = (glyph[y] & (0x80 >> x)) ? kGlyphColour : 0;
    }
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
