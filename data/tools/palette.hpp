// VGA palettes: 256 registers of 6-bit red, green and blue.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace datatools {

struct Rgb6 {
  std::uint8_t r = 0, g = 0, b = 0;  // 0..63 each
  bool operator==(const Rgb6&) const = default;
};
using Palette = std::array<Rgb6, 256>;

// Lines "<index> <red> <green> <blue>" (components 0..63), every register exactly once; '#' starts a
// comment line. Given a base, the text only changes registers of it (each at most once) and keeps the
// rest. Throws SourceError.
Palette ParsePalette(const std::string& name, std::string_view text, const Palette* base = nullptr);

// The DAC's 6 bits spread over 8, so 63 becomes 255 and 0 stays 0.
inline std::uint8_t To8Bit(std::uint8_t v) { return static_cast<std::uint8_t>(v << 2 | v >> 4); }

// The game's vga.pal: per register a line "RRR rr gg bb" (register 3 digits, components 2 digits,
// zero-padded) ending in CR LF.
std::string VgaPalText(const Palette& palette);

}  // namespace datatools
