// Full-screen pictures (320 x 200, 256 colours) drawn from a text description.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "file_io.hpp"
#include "palette.hpp"

namespace datatools {

constexpr int kPictureWidth = 320;
constexpr int kPictureHeight = 200;

struct Picture {
  Palette palette{};
  Bytes pixels = Bytes(kPictureWidth * kPictureHeight, 0);  // row by row from the top

  std::uint8_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y * kPictureWidth + x)]; }
  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * kPictureWidth + x)]; }
};

// Rows of each code page 437 glyph, bit 7 leftmost.
using Font8x8 = std::uint8_t[256][8];

// Draws the picture source format described in pcxc.cpp on a canvas of colour 0, starting from the
// palette `base`. Throws SourceError.
Picture BuildPicture(const std::string& name, std::string_view text, const Palette& base, const Font8x8& font);

}  // namespace datatools
