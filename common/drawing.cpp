/*
 * Draws images, pixels, lines and boxes straight into the frame buffer and copies screen
 * rectangles back into image tables. Coordinates pass through Pixel first, and each operation
 * charges its cost through Operate. Images must fit on the screen or the call fails, while pixels,
 * lines and boxes lose only the part that lies outside. GrabImage writes the same header that
 * DrawImage reads, so a grabbed rectangle can be drawn again.
 */
#include "drawing.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "pc/clock.hpp"
#include "pc/costs.hpp"
#include "state.hpp"

namespace quimbo {
namespace {

using detail::Pc;

constexpr long kWidth = vpc::kScreenWidth;
constexpr long kHeight = vpc::kScreenHeight;

// A coordinate as the screen uses it, rounded halves to even. Far-off values are clamped first; they are off
// the screen either way. Adding and taking away 1.5 x 2^52 rounds in the current rounding mode (to nearest,
// halves to even) without a call into the maths library.
long Pixel(double value) {
  constexpr double kRounder = 0x1.8p52;
  double near = std::min(std::max(value, -1e6), 1e6);
  // Near 1.5 x 2^52 neighbouring doubles are 1 apart, so the sum cannot hold a fraction: 2.5 gives
  // 2, 3.5 gives 4 and 100.6 gives 101. Compiler options that let floating-point sums be regrouped
  // would cancel the two steps and lose the rounding.
  return static_cast<long>((near + kRounder) - kRounder);
}

bool OnScreen(long x, long y) { return x >= 0 && x < kWidth && y >= 0 && y < kHeight; }

bool InGraphics() { return detail::State().layerMode == vpc::Mode::Graphics; }

// Does no bounds check; callers test or clip the point first.
std::uint8_t* At(long x, long y) { return Pc().display.frame + y * kWidth + x; }

std::uint16_t Word(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8); }

void FillClipped(long x1, long y1, long x2, long y2, Integer colour) {
  // The corners may come in either order. x from 310 to 400 is cut to 310 to 319, ten bytes a row;
  // x from 330 to 400 gives left 330 and right 319, and nothing is filled.
  long left = std::max(std::min(x1, x2), 0L), right = std::min(std::max(x1, x2), kWidth - 1);
  long top = std::max(std::min(y1, y2), 0L), bottom = std::min(std::max(y1, y2), kHeight - 1);
  for (long y = top; y <= bottom; ++y) {
    if (left <= right) std::memset(At(left, y), colour & 0xFF, static_cast<std::size_t>(right - left + 1));
  }
}

}  // namespace

void DrawImage(double x, double y, const ImageTable& table, long position) {
  if (!InGraphics()) QUIMBO_FAIL("Illegal function call");
  long left = Pixel(x), top = Pixel(y);
  // The four header bytes must lie inside the table before they are read below.
  if (position < 0 || static_cast<std::size_t>(position) + 4 > table.size()) QUIMBO_FAIL("Illegal function call");
  const std::uint8_t* image = table.data() + position;
  // The header holds the width in bits, eight to a pixel, so 80 means 10 pixels. The height is a
  // plain row count.
  long width = Word(image) / 8, height = Word(image + 2);
  detail::Operate(vpc::cost::kImageBase + vpc::cost::kImagePixel * static_cast<std::uint64_t>(width * height));
  // An image must lie within its table, whatever its header says.
  if (static_cast<std::size_t>(position + 4 + width * height) > table.size()) QUIMBO_FAIL("Illegal function call");
  if (left < 0 || top < 0 || left + width - 1 >= kWidth || top + height - 1 >= kHeight) {
    QUIMBO_FAIL("Illegal function call");
  }
  const std::uint8_t* pixels = image + 4;
  std::uint8_t* screen = At(left, top);
  for (long row = 0; row < height; ++row, pixels += width, screen += kWidth) {
    std::copy_n(pixels, width, screen);
  }
}

void GrabImage(double x1, double y1, double x2, double y2, ImageTable& table, long position) {
  if (!InGraphics()) QUIMBO_FAIL("Illegal function call");
  long ax = Pixel(x1), ay = Pixel(y1), bx = Pixel(x2), by = Pixel(y2);
  long left = std::min(ax, bx), top = std::min(ay, by);
  // Both corners belong to the rectangle, hence the + 1: x from 10 to 19 is 10 pixels wide.
  long width = std::abs(bx - ax) + 1, height = std::abs(by - ay) + 1;
  detail::Operate(vpc::cost::kImageBase + vpc::cost::kImagePixel * static_cast<std::uint64_t>(width * height));
  if (position < 0 || static_cast<std::size_t>(position + 4 + width * height) > table.size()) {
    QUIMBO_FAIL("Illegal function call");
  }
  // No program grabs beyond the screen; refusing it keeps every read inside the frame buffer.
  if (left < 0 || top < 0 || left + width - 1 >= kWidth || top + height - 1 >= kHeight) {
    QUIMBO_FAIL("Illegal function call");
  }
  std::uint8_t* image = table.data() + position;
  // Low byte first, as Word reads it: a width of 40 pixels is 320 bits, stored as 64 and 1.
  image[0] = static_cast<std::uint8_t>(width * 8);
  image[1] = static_cast<std::uint8_t>(width * 8 >> 8);
  image[2] = static_cast<std::uint8_t>(height);
  image[3] = static_cast<std::uint8_t>(height >> 8);
  for (long row = 0; row < height; ++row) {
    std::memcpy(image + 4 + row * width, At(left, top + row), static_cast<std::size_t>(width));
  }
}

void SetPixel(double x, double y, Integer colour) {
  if (!InGraphics()) QUIMBO_FAIL("Illegal function call");
  detail::Operate(vpc::cost::kSimple);
  long px = Pixel(x), py = Pixel(y);
  if (OnScreen(px, py)) *At(px, py) = static_cast<std::uint8_t>(colour & 0xFF);
}

void detail::ReadPixelOutsideGraphics() { QUIMBO_FAIL("Illegal function call"); }

void DrawLine(double x1, double y1, double x2, double y2, Integer colour) {
  if (!InGraphics()) QUIMBO_FAIL("Illegal function call");
  long ax = Pixel(x1), ay = Pixel(y1), bx = Pixel(x2), by = Pixel(y2);
  long dx = std::abs(bx - ax), dy = std::abs(by - ay);
  detail::Operate(vpc::cost::kFillBase + vpc::cost::kFillPixel * static_cast<std::uint64_t>(std::max(dx, dy) + 1));
  // Level and upright lines, and single points, are one-pixel-thick boxes, so the clipped fill
  // handles them.
  if (dx == 0 || dy == 0) {
    FillClipped(ax, ay, bx, by, colour);
    return;
  }
  // Bresenham's line, from the first point to the second.
  long sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1, error = dx - dy;
  // The walk visits points off the screen too and skips only the drawing, so clipping does not
  // change the slope. Pixel's clamp to a million either way bounds its length. From (0, 0) to (4,
  // 2) it sets (0, 0), (1, 0), (2, 1), (3, 1) and (4, 2).
  for (long x = ax, y = ay;;) {
    if (OnScreen(x, y)) *At(x, y) = static_cast<std::uint8_t>(colour & 0xFF);
    if (x == bx && y == by) break;
    // Taken once for both tests, since the first one may change the error before the second runs.
    long twice = 2 * error;
    if (twice > -dy) error -= dy, x += sx;
    if (twice < dx) error += dx, y += sy;
  }
}

void FillBox(double x1, double y1, double x2, double y2, Integer colour) {
  if (!InGraphics()) QUIMBO_FAIL("Illegal function call");
  long ax = Pixel(x1), ay = Pixel(y1), bx = Pixel(x2), by = Pixel(y2);
  auto area = static_cast<std::uint64_t>((std::abs(bx - ax) + 1) * (std::abs(by - ay) + 1));
  // The charge stops at a full screen: a box of 520 by 400 around the screen costs no more than
  // one that just covers it.
  detail::Operate(vpc::cost::kFillBase + vpc::cost::kFillPixel * std::min<std::uint64_t>(area, vpc::kScreenPixels));
  FillClipped(ax, ay, bx, by, colour);
}

}  // namespace quimbo
