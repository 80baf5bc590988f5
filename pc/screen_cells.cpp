/*
 * Changes the display's memory in place: pixels of one byte in rows of kScreenWidth, and text
 * cells of a character byte followed by an attribute byte.
 */
#include "screen_cells.hpp"

#include <cstring>

#include "font/cp437_font.hpp"
#include "palette.hpp"

namespace vpc {

void SetModeAnew(Display& display, Mode mode) {
  std::memset(display.frame, 0, sizeof display.frame);
  SetDefaultPalette(display.palette);
  BlankTextCells(display);
  display.cursorRow = 0;
  display.cursorColumn = 0;
  // Stored last, so a reader that loads the value stored here finds the memory already cleared.
  display.mode.store(mode);
}

void BlankTextRow(Display& display, int row, std::uint8_t attribute) {
  if (row < 0 || row >= kTextRows) return;
  for (auto& cell : display.text[row]) {
    cell[0] = ' ';
    cell[1] = attribute;
  }
}

void BlankTextCells(Display& display) {
  for (int row = 0; row < kTextRows; ++row) BlankTextRow(display, row);
}

void ScrollTextUp(Display& display) {
  // Source and destination overlap by all but one row, which memmove allows and memcpy does not.
  std::memmove(display.text[0], display.text[1], sizeof display.text - sizeof display.text[0]);
  BlankTextRow(display, kTextRows - 1);
}

void DrawGlyph(Display& display, int x, int y, std::uint8_t character, std::uint8_t colour) {
  std::uint8_t* pixel = display.frame + y * kScreenWidth + x;
  for (int row = 0; row < 8; ++row, pixel += kScreenWidth) {
    std::uint8_t bits = font::kGlyph8x8[character][row];
    // Bit 7 is the leftmost pixel: 0xC0 colours columns 0 and 1 and sets the other six to 0.
    for (int column = 0; column < 8; ++column) pixel[column] = (bits & (0x80 >> column)) ? colour : 0;
  }
}

}  // namespace vpc
