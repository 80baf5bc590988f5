#include "screen_image.hpp"

#include <cstring>

#include "font/cp437_font.hpp"

namespace monitor {
namespace {

// The cursor covers these pixel rows of its cell, as the BIOS sets it for 16-row characters.
constexpr int kCursorTop = 13;
constexpr int kCursorBottom = 14;

// Line-drawing characters run on into the ninth column, so that boxes join up; the others leave it blank.
bool RunsOn(std::uint8_t character) { return character >= 0xC0 && character <= 0xDF; }

void DrawGraphics(const DisplayCopy& display, std::uint32_t* pixels) {
  std::uint32_t colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = DacColour(display.palette[i]);
  for (int i = 0; i < vpc::kScreenPixels; ++i) pixels[i] = colours[display.frame[i]];
}

void DrawCell(const DisplayCopy& display, int row, int column, std::uint32_t* pixels) {
  std::uint8_t character = display.text[row][column][0];
  std::uint8_t attribute = display.text[row][column][1];
  std::uint32_t background = TextColour(attribute >> 4 & 0x07);
  std::uint32_t foreground = TextColour(attribute & 0x0F);
  if ((attribute & 0x80) != 0 && !display.blinkingShown) foreground = background;
  bool cursorHere = display.cursorShown && row == display.cursorRow && column == display.cursorColumn;
  std::uint32_t* cell = pixels + row * kCellHeight * kTextImageWidth + column * kCellWidth;
  for (int y = 0; y < kCellHeight; ++y, cell += kTextImageWidth) {
    unsigned bits = font::kGlyph8x16[character][y];
    bits = bits << 1 | (RunsOn(character) ? bits & 1 : 0);
    if (cursorHere && y >= kCursorTop && y <= kCursorBottom) bits = 0x1FF;
    for (int x = 0; x < kCellWidth; ++x) cell[x] = (bits & (0x100u >> x)) ? foreground : background;
  }
}

}  // namespace

void DisplayCopy::Take(const vpc::Display& display, std::uint64_t nowNs) {
  mode = display.mode.load(std::memory_order_relaxed);
  std::memcpy(frame, display.frame, sizeof frame);
  std::memcpy(palette, display.palette, sizeof palette);
  std::memcpy(text, display.text, sizeof text);
  cursorRow = display.cursorRow.load(std::memory_order_relaxed);
  cursorColumn = display.cursorColumn.load(std::memory_order_relaxed);
  cursorShown = nowNs / kCursorBlinkNs % 2 == 0;
  blinkingShown = nowNs / kCharacterBlinkNs % 2 == 0;
}

bool DisplayCopy::operator==(const DisplayCopy& other) const {
  if (mode != other.mode) return false;
  if (Graphics()) {
    return std::memcmp(frame, other.frame, sizeof frame) == 0 &&
           std::memcmp(palette, other.palette, sizeof palette) == 0;
  }
  return cursorRow == other.cursorRow && cursorColumn == other.cursorColumn && cursorShown == other.cursorShown &&
         blinkingShown == other.blinkingShown && std::memcmp(text, other.text, sizeof text) == 0;
}

std::uint32_t TextColour(int index) {
  // The CGA colours: low intensity is 2/3 of full, high adds 1/3; colour 6 is brown, not dark yellow.
  std::uint32_t low = 0xAA, high = index & 8 ? 0x55 : 0;
  std::uint32_t red = (index & 4 ? low : 0) + high;
  std::uint32_t green = (index & 2 ? (index == 6 ? 0x55 : low) : 0) + high;
  std::uint32_t blue = (index & 1 ? low : 0) + high;
  return 0xFF000000u | red << 16 | green << 8 | blue;
}

std::uint32_t DacColour(const std::uint8_t (&rgb)[3]) {
  auto widen = [](std::uint8_t v) { return static_cast<std::uint32_t>((v & 63) << 2 | (v & 63) >> 4); };
  return 0xFF000000u | widen(rgb[0]) << 16 | widen(rgb[1]) << 8 | widen(rgb[2]);
}

void DrawScreen(const DisplayCopy& display, std::vector<std::uint32_t>& pixels, int& width, int& height) {
  width = display.Graphics() ? vpc::kScreenWidth : kTextImageWidth;
  height = display.Graphics() ? vpc::kScreenHeight : kTextImageHeight;
  pixels.resize(static_cast<std::size_t>(width * height));
  if (display.Graphics()) {
    DrawGraphics(display, pixels.data());
    return;
  }
  for (int row = 0; row < vpc::kTextRows; ++row) {
    for (int column = 0; column < vpc::kTextColumns; ++column) DrawCell(display, row, column, pixels.data());
  }
}

}  // namespace monitor
