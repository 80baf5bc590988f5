/*
 * Turns the bytes behind a PCX header into pixels and a palette, without any file or display.
 * DecodePixels reports how many bytes it consumed, and that count is where FindPalette begins its
 * search, so a 0Ch among the pixel codes is not taken for the marker.
 */
#include "pcx_decode.hpp"

#include <algorithm>

namespace pcxview {
namespace {

constexpr std::uint8_t kRunFlags = 0xC0;
constexpr std::uint8_t kCountMask = 0x3F;

}  // namespace

Decoded DecodePixels(std::span<const std::uint8_t> data, Picture picture) {
  Decoded at;
  while (at.written < picture.size() && at.consumed < data.size()) {
    std::uint8_t code = data[at.consumed++];
    // A run needs both top bits: BFh is a pixel of its own, C5h repeats the next byte 5 times.
    if ((code & kRunFlags) != kRunFlags) {
      picture[at.written++] = code;
      continue;
    }
    if (at.consumed == data.size()) break;  // the colour byte is missing: the data ends here
    std::uint8_t colour = data[at.consumed++];
    // With 1 pixel left, a run of 5 writes 1.
    std::size_t count = std::min<std::size_t>(code & kCountMask, picture.size() - at.written);
    std::fill_n(picture.begin() + static_cast<std::ptrdiff_t>(at.written), count, colour);
    at.written += count;
  }
  return at;
}

std::optional<PaletteBytes> FindPalette(std::span<const std::uint8_t> data, std::size_t from) {
  if (from >= data.size()) return std::nullopt;
  auto marker = std::find(data.begin() + static_cast<std::ptrdiff_t>(from), data.end(), kPaletteMarker);
  // The marker itself is not counted, hence the - 1.
  if (marker == data.end() || static_cast<std::size_t>(data.end() - marker) - 1 < kPaletteBytes) {
    return std::nullopt;
  }
  return PaletteBytes(marker + 1, kPaletteBytes);
}

void ToDacValues(PaletteBytes bytes, std::uint8_t (&dac)[256][3]) {
  // Byte 601 is register 200, green; FFh becomes 63.
  for (std::size_t i = 0; i < kPaletteBytes; ++i) dac[i / 3][i % 3] = static_cast<std::uint8_t>(bytes[i] >> 2);
}

}  // namespace pcxview
