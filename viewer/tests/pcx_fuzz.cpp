// libFuzzer target: the input is the data buffer as the viewer reads it (everything behind the header).
// Decoding, the marker search and the palette must stay inside it and inside the picture, whatever it holds.
#include <cstddef>
#include <cstdint>

#include "pcx_decode.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pcxview;
  // On the heap and of its exact size, so that the sanitizer sees a write past its end.
  static auto* picture = new std::uint8_t[kPictureBytes];
  std::span<const std::uint8_t> input(data, size);
  Decoded decoded = DecodePixels(input, Picture(picture, kPictureBytes));
  if (decoded.consumed > size || decoded.written > kPictureBytes) __builtin_trap();
  if (decoded.written < kPictureBytes && decoded.consumed < size) __builtin_trap();  // stopped early

  auto palette = FindPalette(input, decoded.consumed);
  if (!palette) return 0;
  auto offset = static_cast<std::size_t>(palette->data() - data);
  if (offset <= decoded.consumed || offset + kPaletteBytes > size || data[offset - 1] != kPaletteMarker) {
    __builtin_trap();
  }
  std::uint8_t dac[256][3];
  ToDacValues(*palette, dac);
  for (const auto& rgb : dac) {
    for (std::uint8_t v : rgb) {
      if (v > 63) __builtin_trap();
    }
  }
  return 0;
}
