// The picture of the virtual PC's display: what the monitor shows, in 32-bit pixels (0xAARRGGBB).
#pragma once

#include <cstdint>
#include <vector>

#include "layout.hpp"
#include "pc/machine.hpp"

namespace monitor {

// Text modes: 80 x 25 cells of 9 x 16 pixels, as the VGA shows them.
constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;
constexpr int kTextImageWidth = vpc::kTextColumns * kCellWidth;
constexpr int kTextImageHeight = vpc::kTextRows * kCellHeight;

// The text cursor blinks every 8 display frames of the VGA's 70 Hz, blinking characters every 16.
constexpr std::uint64_t kCursorBlinkNs = 8'000'000'000 / 70;
constexpr std::uint64_t kCharacterBlinkNs = 16'000'000'000 / 70;

// A copy of the display, taken once per refresh while programs may be drawing.
struct DisplayCopy {
  vpc::Mode mode = vpc::Mode::StartupText;
  std::uint8_t frame[vpc::kScreenPixels] = {};
  std::uint8_t palette[256][3] = {};
  std::uint8_t text[vpc::kTextRows][vpc::kTextColumns][2] = {};
  std::uint8_t cursorRow = 0, cursorColumn = 0;
  bool cursorShown = false;    // the cursor's blink phase
  bool blinkingShown = false;  // the phase of characters whose attribute has bit 7

  void Take(const vpc::Display& display, std::uint64_t nowNs);
  bool Graphics() const { return mode == vpc::Mode::Graphics; }
  bool operator==(const DisplayCopy&) const;
};

// The 16 colours of the text modes.
std::uint32_t TextColour(int index);

// A 6-bit DAC colour widened to 8 bits per component, so that 63 becomes 255.
std::uint32_t DacColour(const std::uint8_t (&rgb)[3]);

// Fills `pixels` with the picture: 320 x 200 in graphics mode, kTextImageWidth x kTextImageHeight otherwise.
void DrawScreen(const DisplayCopy& display, std::vector<std::uint32_t>& pixels, int& width, int& height);

// The parts of the picture that differ between two copies of the display in the same mode, in image pixels:
// the changed stretch of each band of changed rows in graphics mode (a palette change touches every row),
// the changed cells of each text row (a cursor that blinks or moves, blinking characters as they blink).
// Empty when nothing changed.
std::vector<Rect> ChangedParts(const DisplayCopy& now, const DisplayCopy& before);

// Redraws those parts of a picture that DrawScreen made for the display's mode.
void DrawParts(const DisplayCopy& display, const std::vector<Rect>& parts, std::vector<std::uint32_t>& pixels);

}  // namespace monitor
