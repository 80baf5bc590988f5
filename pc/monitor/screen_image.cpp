/*
 * Turns a copied display state into 32-bit pixels, either the whole picture or only the places
 * where two copies differ. Take fills a DisplayCopy, ChangedParts compares it with an earlier one,
 * and DrawParts repaints the resulting rectangles in the buffer that DrawScreen sized. DrawScreen
 * is itself DrawParts with one rectangle over the whole picture, so both ways give the same
 * pixels. Nothing is kept here between calls. A change of mode needs DrawScreen, because the size
 * and row length of the buffer depend on the mode.
 */
#include "screen_image.hpp"

#include <algorithm>
#include <cstring>

#include "font/cp437_font.hpp"

namespace monitor {
namespace {

// The cursor covers these pixel rows of its cell, as the BIOS sets it for 16-row characters.
constexpr int kCursorTop = 13;
constexpr int kCursorBottom = 14;

// Line-drawing characters run on into the ninth column, so that boxes join up; the others leave it blank.
bool RunsOn(std::uint8_t character) { return character >= 0xC0 && character <= 0xDF; }

// The palette is converted once per call, so each pixel costs only a table lookup. Picture and
// frame have the same row length, so one index serves both: x 10 in row 2 is 2 * 320 + 10 = 650.
void DrawGraphics(const DisplayCopy& display, const Rect& part, std::uint32_t* pixels) {
  std::uint32_t colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = DacColour(display.palette[i]);
  for (int y = part.y; y < part.y + part.height; ++y) {
    int from = y * vpc::kScreenWidth + part.x;
    for (int i = from; i < from + part.width; ++i) pixels[i] = colours[display.frame[i]];
  }
}

// Changed rows, a band of them at a time, each band as wide as its changes reach.
std::vector<Rect> ChangedRows(const DisplayCopy& now, const DisplayCopy& before) {
  std::vector<Rect> parts;
  bool extend = false;
  for (int y = 0; y < vpc::kScreenHeight; ++y) {
    const std::uint8_t* a = now.frame + y * vpc::kScreenWidth;
    const std::uint8_t* b = before.frame + y * vpc::kScreenWidth;
    if (std::memcmp(a, b, vpc::kScreenWidth) == 0) {
      // An unchanged row ends the band, so the next changed row starts a new rectangle instead of
      // stretching the old one across the gap.
      extend = false;
      continue;
    }
    // The two scans need no bounds check: memcmp has found a difference, and both stop there at
    // the latest. `right` is exclusive, so changes at columns 5 and 9 give left 5, right 10 and a
    // width of 5.
    int left = 0, right = vpc::kScreenWidth;
    while (a[left] == b[left]) ++left;
    while (a[right - 1] == b[right - 1]) --right;
    if (!extend) {
      parts.push_back({left, y, right - left, 1});
      extend = true;
      continue;
    }
    Rect& band = parts.back();
    // The right edge has to be worked out before band.x moves, as it is derived from it. A band
    // over columns 10 to 19 joined by a row with left 5 and right 12 becomes x 5, width 15.
    int bandRight = std::max(band.x + band.width, right);
    band.x = std::min(band.x, left);
    band.width = bandRight - band.x;
    ++band.height;
  }
  return parts;
}

// Changed cells, a stretch of each row.
std::vector<Rect> ChangedCells(const DisplayCopy& now, const DisplayCopy& before) {
  bool cursorChanged = now.cursorShown != before.cursorShown || now.cursorRow != before.cursorRow ||
                       now.cursorColumn != before.cursorColumn;
  bool blinked = now.blinkingShown != before.blinkingShown;
  auto changed = [&](int row, int column) {
    const std::uint8_t* a = now.text[row][column];
    const std::uint8_t* b = before.text[row][column];
    if (a[0] != b[0] || a[1] != b[1]) return true;
    // The bytes are equal here, but a cell with attribute bit 7 looks different once the blink
    // phase flips.
    if (blinked && (a[1] & 0x80) != 0) return true;
    if (!cursorChanged) return false;
    // Both places count when the cursor moves: the old cell to wipe the cursor away, the new one
    // to show it.
    return (row == now.cursorRow && column == now.cursorColumn) ||
           (row == before.cursorRow && column == before.cursorColumn);
  };
  std::vector<Rect> parts;
  for (int row = 0; row < vpc::kTextRows; ++row) {
    int first = -1, last = -1;
    for (int column = 0; column < vpc::kTextColumns; ++column) {
      if (!changed(row, column)) continue;
      if (first < 0) first = column;
      last = column;
    }
    if (first >= 0) {
      // Unchanged cells between the first and last changed ones are included. Changes in columns 3
      // and 7 give x 27 and width 45, five cells.
      parts.push_back({first * kCellWidth, row * kCellHeight, (last - first + 1) * kCellWidth, kCellHeight});
    }
  }
  return parts;
}

void DrawCell(const DisplayCopy& display, int row, int column, std::uint32_t* pixels) {
  std::uint8_t character = display.text[row][column][0];
  std::uint8_t attribute = display.text[row][column][1];
  // Bit 7 means blinking, which leaves three bits for the background. Attribute 0x9E is colour 14
  // on colour 1, blinking.
  std::uint32_t background = TextColour(attribute >> 4 & 0x07);
  std::uint32_t foreground = TextColour(attribute & 0x0F);
  if ((attribute & 0x80) != 0 && !display.blinkingShown) foreground = background;
  bool cursorHere = display.cursorShown && row == display.cursorRow && column == display.cursorColumn;
  std::uint32_t* cell = pixels + row * kCellHeight * kTextImageWidth + column * kCellWidth;
  for (int y = 0; y < kCellHeight; ++y, cell += kTextImageWidth) {
    unsigned bits = font::kGlyph8x16[character][y];
    // The eight glyph bits move up one to make room for the ninth column. A row of 0xFF becomes
    // 0x1FF in a line-drawing character, which repeats its last pixel, and 0x1FE in the others.
    bits = bits << 1 | (RunsOn(character) ? bits & 1 : 0);
    if (cursorHere && y >= kCursorTop && y <= kCursorBottom) bits = 0x1FF;
    for (int x = 0; x < kCellWidth; ++x) cell[x] = (bits & (0x100u >> x)) ? foreground : background;
  }
}

}  // namespace

// The arrays of the other mode keep what an earlier call left in them, so comparisons must look
// only at those of the current mode.
void DisplayCopy::Take(const vpc::Display& display, std::uint64_t nowNs) {
  // Only what the mode shows.
  mode = display.mode.load(std::memory_order_relaxed);
  if (Graphics()) {
    std::memcpy(frame, display.frame, sizeof frame);
    std::memcpy(palette, display.palette, sizeof palette);
  } else {
    std::memcpy(text, display.text, sizeof text);
  }
  cursorRow = display.cursorRow.load(std::memory_order_relaxed);
  cursorColumn = display.cursorColumn.load(std::memory_order_relaxed);
  // The phase comes from the time alone: even intervals show, odd ones hide. At 200 ms the cursor
  // is in its interval 1 and hidden, while blinking characters are in interval 0 and shown.
  cursorShown = nowNs / kCursorBlinkNs % 2 == 0;
  blinkingShown = nowNs / kCharacterBlinkNs % 2 == 0;
}

// In graphics mode the cursor and blink fields are ignored, so a phase change alone doesn't make
// two copies differ.
bool DisplayCopy::operator==(const DisplayCopy& other) const {
  if (mode != other.mode) return false;
  if (Graphics()) {
    return std::memcmp(frame, other.frame, sizeof frame) == 0 &&
           std::memcmp(palette, other.palette, sizeof palette) == 0;
  }
  return cursorRow == other.cursorRow && cursorColumn == other.cursorColumn && cursorShown == other.cursorShown &&
         blinkingShown == other.blinkingShown && std::memcmp(text, other.text, sizeof text) == 0;
}

// Bits 2, 1 and 0 of the index switch red, green and blue, and bit 3 brightens all three. Index 6
// gives 0xFFAA5500, index 14 gives 0xFFFFFF55.
std::uint32_t TextColour(int index) {
  // The CGA colours: low intensity is 2/3 of full, high adds 1/3; colour 6 is brown, not dark yellow.
  std::uint32_t low = 0xAA, high = index & 8 ? 0x55 : 0;
  std::uint32_t red = (index & 4 ? low : 0) + high;
  std::uint32_t green = (index & 2 ? (index == 6 ? 0x55 : low) : 0) + high;
  std::uint32_t blue = (index & 1 ? low : 0) + high;
  return 0xFF000000u | red << 16 | green << 8 | blue;
}

std::uint32_t DacColour(const std::uint8_t (&rgb)[3]) {
  // The top two bits are repeated at the bottom, so the range is filled evenly: 0 stays 0, 32
  // becomes 130, 63 becomes 255. The mask keeps a larger value from spilling into the neighbouring
  // component.
  auto widen = [](std::uint8_t v) { return static_cast<std::uint32_t>((v & 63) << 2 | (v & 63) >> 4); };
  return 0xFF000000u | widen(rgb[0]) << 16 | widen(rgb[1]) << 8 | widen(rgb[2]);
}

void DrawScreen(const DisplayCopy& display, std::vector<std::uint32_t>& pixels, int& width, int& height) {
  width = display.Graphics() ? vpc::kScreenWidth : kTextImageWidth;
  height = display.Graphics() ? vpc::kScreenHeight : kTextImageHeight;
  pixels.resize(static_cast<std::size_t>(width * height));
  DrawParts(display, {{0, 0, width, height}}, pixels);
}

std::vector<Rect> ChangedParts(const DisplayCopy& now, const DisplayCopy& before) {
  if (!now.Graphics()) return ChangedCells(now, before);
  if (std::memcmp(now.palette, before.palette, sizeof now.palette) != 0) {
    return {{0, 0, vpc::kScreenWidth, vpc::kScreenHeight}};
  }
  return ChangedRows(now, before);
}

void DrawParts(const DisplayCopy& display, const std::vector<Rect>& parts, std::vector<std::uint32_t>& pixels) {
  for (const Rect& part : parts) {
    if (display.Graphics()) {
      DrawGraphics(display, part, pixels.data());
      continue;
    }
    // Parts are rounded outwards to whole cells, since DrawCell can't draw less than one. A part
    // with x 10 and width 9 touches columns 1 and 2, and both are drawn.
    for (int row = part.y / kCellHeight; row < (part.y + part.height + kCellHeight - 1) / kCellHeight; ++row) {
      for (int column = part.x / kCellWidth; column < (part.x + part.width + kCellWidth - 1) / kCellWidth; ++column) {
        DrawCell(display, row, column, pixels.data());
      }
    }
  }
}

}  // namespace monitor
