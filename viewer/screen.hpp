// The viewer's operations on the display of the virtual PC.
#pragma once

#include <span>

#include "pcx_decode.hpp"

namespace pcxview {

// The BIOS mode set of the 320 x 200 256-colour mode: video memory cleared, the default palette loaded.
void SetGraphicsMode();

// Video memory becomes colour 0.
void ClearScreen();

// All 256 colour registers from 768 bytes of 8-bit red, green, blue.
void LoadPalette(PaletteBytes bytes);

// The whole picture into video memory in one step.
void CopyToScreen(std::span<const std::uint8_t, kPictureBytes> picture);

}  // namespace pcxview
