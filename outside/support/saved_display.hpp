// The display as a caller left it, kept by the stand-ins that switch to text mode, so that the caller gets
// back the mode, picture and palette it had, whatever it does next.
#pragma once

#include <cstdint>

#include "pc/machine.hpp"

namespace outside {

struct SavedDisplay {
  vpc::Mode mode;
  std::uint8_t frame[vpc::kScreenPixels];
  std::uint8_t palette[256][3];
  std::uint8_t text[vpc::kTextRows][vpc::kTextColumns][2];
  std::uint8_t cursorRow, cursorColumn;
};

void SaveDisplay(const vpc::Display& display, SavedDisplay& saved);
void RestoreDisplay(vpc::Display& display, const SavedDisplay& saved);

}  // namespace outside
