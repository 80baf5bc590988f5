/*
 * Applies the viewer's drawing steps to the display of the virtual PC, charging each step's cost
 * to the virtual clock before the display changes. Setting the mode comes first, since it clears
 * video memory and loads the default palette, which would undo the other steps.
 */
#include "screen.hpp"

#include <algorithm>
#include <cstring>

#include "costs.hpp"
#include "pc/clock.hpp"
#include "pc/journal.hpp"
#include "pc/screen_cells.hpp"
#include "pc/session.hpp"

namespace pcxview {

// ClearScreen and CopyToScreen treat the frame as exactly one picture of bytes.
static_assert(sizeof(vpc::Display::frame) == kPictureBytes);

void SetGraphicsMode() {
  vpc::Charge(vpc::cost::kModeSwitch);
  vpc::SetModeAnew(vpc::Pc().display, vpc::Mode::Graphics);
  vpc::Journal("mode graphics");
}

void ClearScreen() {
  vpc::Charge(vpc::cost::kFillBase + vpc::cost::kFillPixel * kPictureBytes);
  std::memset(vpc::Pc().display.frame, 0, sizeof vpc::Pc().display.frame);
}

void LoadPalette(PaletteBytes bytes) {
  // The start index to port 3C8h, then every value to port 3C9h.
  vpc::Charge(cost::kPortWrite * (1 + kPaletteBytes));
  // Writes the display's palette directly; the port writes exist only as the charged time.
  ToDacValues(bytes, vpc::Pc().display.palette);
}

void CopyToScreen(std::span<const std::uint8_t, kPictureBytes> picture) {
  vpc::Charge(cost::kScreenByte * kPictureBytes);
  std::copy(picture.begin(), picture.end(), vpc::Pc().display.frame);
}

}  // namespace pcxview
