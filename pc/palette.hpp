// The default palette of the 320 x 200 256-colour mode.
#pragma once

#include <cstdint>

namespace vpc {

extern const std::uint8_t kDefaultPalette[256][3];  // red, green, blue, 0..63

void SetDefaultPalette(std::uint8_t (&palette)[256][3]);

}  // namespace vpc
