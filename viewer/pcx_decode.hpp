// The picture steps of the viewer that need nothing but memory: run-length decoding, the search for the
// palette behind the pixel data and the palette's widening to DAC values. Every step stays inside the
// bytes it is given, whatever they hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace pcxview {

constexpr std::size_t kHeaderBytes = 128;
constexpr std::size_t kPictureBytes = 320 * 200;
constexpr std::size_t kPaletteBytes = 256 * 3;
constexpr std::uint8_t kPaletteMarker = 0x0C;

using Picture = std::span<std::uint8_t, kPictureBytes>;
using PaletteBytes = std::span<const std::uint8_t, kPaletteBytes>;

struct Decoded {
  std::size_t consumed = 0;  // bytes of code taken, the colour byte of the last run included
  std::size_t written = 0;   // pixels written from the start of the picture
};

// Decodes codes from the start of `data` into `picture` until all its pixels are written or `data` ends.
// A run that reaches past the last pixel is cut there; a run code without its colour byte writes nothing.
Decoded DecodePixels(std::span<const std::uint8_t> data, Picture picture);

// The 768 palette bytes behind the first marker at or after `from`; none when there is no marker or fewer
// than 768 bytes follow it.
std::optional<PaletteBytes> FindPalette(std::span<const std::uint8_t> data, std::size_t from);

// Each 8-bit value shifted right by 2 into the 6 bits of the DAC.
void ToDacValues(PaletteBytes bytes, std::uint8_t (&dac)[256][3]);

}  // namespace pcxview
