// Drawing on the 320 x 200 graphics screen. Every operation here fails with "Illegal function call" when
// the program is not in the graphics mode. Points given with a fraction are rounded, halves to even.
#pragma once

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "image_table.hpp"
#include "numbers.hpp"
#include "pc/costs.hpp"
#include "state.hpp"

namespace quimbo {

// Copies the image at `position` of the table to the screen, top-left at (x, y), colour 0 included. The
// whole image must lie on the screen.
void DrawImage(double x, double y, const ImageTable& table, long position);

// Stores the screen rectangle between two corners (both included) into the table as an image.
void GrabImage(double x1, double y1, double x2, double y2, ImageTable& table, long position);

// Sets one pixel to the colour's low 8 bits; a point off the screen is ignored.
void SetPixel(double x, double y, Integer colour);

namespace detail {

// A coordinate for an operation to which every point off the screen is alike: one instruction where the
// processor converts in the current rounding mode (to nearest, halves to even), giving a value far off the
// screen for anything out of range.
inline long PixelOrOff(double value) {
#if defined(__SSE2__)
  return static_cast<long>(_mm_cvtsd_si64(_mm_set_sd(value)));
#else
  return static_cast<long>(RoundHalfEven(std::fmax(std::fmin(value, 1e6), -1e6)));
#endif
}

// ReadPixel's failure outside the graphics mode; out of line, so that it names the call.
[[noreturn, gnu::noinline]] void ReadPixelOutsideGraphics();

}  // namespace detail

// The colour index of one pixel, or -1 for a point off the screen. Inline: the levels probe the screen
// for every moving figure, many times a frame.
inline Integer ReadPixel(double x, double y) {
  if (detail::State().layerMode != vpc::Mode::Graphics) detail::ReadPixelOutsideGraphics();
  const std::uint8_t* frame = detail::Pc().display.frame;  // before the charge, which the compiler cannot see past
  long px = detail::PixelOrOff(x), py = detail::PixelOrOff(y);
  detail::Operate(vpc::cost::kSimple);
  bool on = px >= 0 && px < vpc::kScreenWidth && py >= 0 && py < vpc::kScreenHeight;
  return on ? frame[py * vpc::kScreenWidth + px] : Integer{-1};
}

// The straight line between two points, both ends included; only the part on the screen is drawn.
void DrawLine(double x1, double y1, double x2, double y2, Integer colour);

// Fills the rectangle between two corners (both included); only the part on the screen is drawn.
void FillBox(double x1, double y1, double x2, double y2, Integer colour);

}  // namespace quimbo
