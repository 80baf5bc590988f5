/*
 * Switches the display mode, sets palette entries and writes text into whichever mode is current.
 * The program's state holds the mode, the text colour and a cursor counted from 1, and the
 * functions here work from it. PrintAt places that cursor, Teletype puts the characters and
 * TeletypeNewLine ends the row, scrolling at the bottom.
 */
#include "display.hpp"

#include <algorithm>
#include <cstring>

#include "pc/clock.hpp"
#include "pc/costs.hpp"
#include "pc/journal.hpp"
#include "pc/screen_cells.hpp"
#include "state.hpp"

namespace quimbo {
namespace detail {
namespace {

constexpr int kGraphicsColumns = 40;

bool InGraphics() { return State().layerMode == vpc::Mode::Graphics; }

void ShowCursor() {
  // Graphics mode leaves the display's cursor alone. In text mode the display counts from 0, so
  // row 1 is stored as 0.
  if (InGraphics()) return;
  Pc().display.cursorRow = static_cast<std::uint8_t>(State().cursorRow - 1);
  Pc().display.cursorColumn = static_cast<std::uint8_t>(State().cursorColumn - 1);
}

void PutCharacter(int row, int column, std::uint8_t character) {
  if (InGraphics()) {
    // A character cell is 8 by 8 pixels: row 3, column 5 starts at x 32, y 16.
    vpc::DrawGlyph(Pc().display, (column - 1) * 8, (row - 1) * 8, character, State().textColour);
  } else {
    Pc().display.text[row - 1][column - 1][0] = character;
    Pc().display.text[row - 1][column - 1][1] = vpc::kNormalAttribute;
  }
}

void ScrollUp() {
  vpc::Display& display = Pc().display;
  if (InGraphics()) {
    constexpr int kRowBytes = 8 * vpc::kScreenWidth;
    // Source and destination overlap, so this must be memmove and not memcpy.
    std::memmove(display.frame, display.frame + kRowBytes, sizeof display.frame - kRowBytes);
    std::memset(display.frame + sizeof display.frame - kRowBytes, 0, kRowBytes);
  } else {
    vpc::ScrollTextUp(display);
  }
}

}  // namespace

int GridColumns() { return InGraphics() ? kGraphicsColumns : vpc::kTextColumns; }

void TeletypeNewLine() {
  State().cursorColumn = 1;
  if (State().cursorRow < vpc::kTextRows) {
    ++State().cursorRow;
  } else {
    ScrollUp();
  }
  ShowCursor();
}

void Teletype(const Text& text) {
  for (char c : text) {
    // The wrap waits for a further character. Forty characters from column 1 in graphics leave the
    // column at 41, and PrintAt then moves down one row, not two.
    if (State().cursorColumn > GridColumns()) TeletypeNewLine();
    Operate(vpc::cost::kCharacter);
    PutCharacter(State().cursorRow, State().cursorColumn, static_cast<std::uint8_t>(c));
    ++State().cursorColumn;
  }
  ShowCursor();
}

}  // namespace detail

using detail::Pc;
using detail::State;

void SetGraphicsMode() {
  if (State().layerMode == vpc::Mode::Graphics) return;
  detail::Operate(vpc::cost::kModeSwitch);
  vpc::SetModeAnew(Pc().display, vpc::Mode::Graphics);
  State().layerMode = vpc::Mode::Graphics;
  State().cursorRow = State().cursorColumn = 1;
  State().textColour = 15;
  vpc::Journal("mode graphics");
}

void SetTextMode() {
  detail::Operate(vpc::cost::kModeSwitch);
  // Blanked before the mode is stored, so the text mode does not come up with old cells in it.
  vpc::BlankTextCells(Pc().display);
  Pc().display.mode.store(vpc::Mode::Text80);
  State().layerMode = vpc::Mode::Text80;
  State().cursorRow = State().cursorColumn = 1;
  detail::ShowCursor();
  vpc::Journal("mode text");
}

void ClearScreen() {
  detail::Operate(vpc::cost::kFillBase + vpc::cost::kFillPixel * vpc::kScreenPixels);
  if (detail::InGraphics()) {
    std::memset(Pc().display.frame, 0, sizeof Pc().display.frame);
  } else {
    vpc::BlankTextCells(Pc().display);
  }
  State().cursorRow = State().cursorColumn = 1;
  detail::ShowCursor();
}

void SetPaletteColour(Integer index, Long colour) {
  detail::Operate(vpc::cost::kPalette);
  // This must come before the range test, which -1 would fail because all its bits are set.
  if (colour == -1) return;
  // Each component has six bits; anything outside the three fields is a component above 63.
  if ((static_cast<std::uint32_t>(colour) & ~0x3F3F3Fu) != 0) QUIMBO_FAIL("Illegal function call");
  // The colour 8255 is 63 + 256 x 32, so it stores red 63, green 32 and blue 0.
  std::uint8_t* rgb = Pc().display.palette[index & 0xFF];
  rgb[0] = static_cast<std::uint8_t>(colour & 0xFF);
  rgb[1] = static_cast<std::uint8_t>(colour >> 8 & 0xFF);
  rgb[2] = static_cast<std::uint8_t>(colour >> 16);
}

void SetTextColour(Integer colour) {
  detail::Operate(vpc::cost::kPalette);
  if (colour < 0 || colour > 255) QUIMBO_FAIL("Illegal function call");
  State().textColour = static_cast<std::uint8_t>(colour);
}

void PrintAt(Integer row, Integer column, const Text& text) {
  if (row < 1 || row > vpc::kTextRows || column < 1 || column > detail::GridColumns()) {
    QUIMBO_FAIL("Illegal function call");
  }
  State().cursorRow = row;
  State().cursorColumn = column;
  detail::Teletype(text);
  // After text on row 25 this scrolls the whole screen, pictures included, so the text ends up on
  // row 24.
  detail::TeletypeNewLine();
}

}  // namespace quimbo
