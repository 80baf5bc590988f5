// The enlargement of the screen image to the picture in the window, done on the CPU for windows without a
// graphics card: whole factors with sharp pixels, then smoothed to the picture's size (see layout.hpp), so
// that it looks as the graphics card's enlargement does. A part of the picture can be redone on its own.
#pragma once

#include <cstdint>
#include <vector>

#include "layout.hpp"

namespace monitor {

// For each pixel of the picture along one axis: the two image pixels it lies between and the weight of the
// second, 0..256.
struct Taps {
  std::vector<int> first, second;
  std::vector<std::uint16_t> weight;
};

class Scaler {
 public:
  Scaler() = default;
  Scaler(int imageWidth, int imageHeight, const Layout& layout);

  // The pixels of the picture (relative to its top-left corner) that the image rectangle reaches.
  Rect Reach(const Rect& image) const;

  // Draws the part `part` of the picture (relative to its top-left corner) from the image, 0xAARRGGBB
  // pixels, into `out` (`pitch` pixels a row; the part's top-left pixel at out[0]).
  void Draw(const std::uint32_t* image, const Rect& part, std::uint32_t* out, int pitch) const;

 private:
  int imageWidth_ = 0;
  Taps across_, down_;
};

}  // namespace monitor
