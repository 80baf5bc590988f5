/*
 * Parses palette text into 256 registers and formats them as vga.pal lines. The parser serves both
 * whole palettes and changes: with a base it starts from a copy of it, without one a register left
 * unset is an error.
 */
#include "palette.hpp"

#include <cstdio>

#include "source_text.hpp"

namespace datatools {

Palette ParsePalette(const std::string& name, std::string_view text, const Palette* base) {
  // The base is copied before parsing, so a caller may assign the result back to it.
  Palette palette = base ? *base : Palette{};
  // Holds the line that set each register, for the repeat message; 0 means not set yet, as lines
  // count from 1.
  std::array<int, 256> definedAt{};
  SourceLines lines(name, text);
  while (lines.Next()) {
    if (lines.Skippable()) continue;
    const auto t = lines.Tokens();
    if (t.size() != 4) lines.Fail("expected '<index> <red> <green> <blue>'");
    const int index = ParseNumber(t[0], 0, 255, "register", lines);
    if (definedAt[static_cast<std::size_t>(index)]) {
      lines.Fail("register " + t[0].text + " already set on line " +
                 std::to_string(definedAt[static_cast<std::size_t>(index)]));
    }
    definedAt[static_cast<std::size_t>(index)] = lines.Number();
    palette[static_cast<std::size_t>(index)] = {static_cast<std::uint8_t>(ParseNumber(t[1], 0, 63, "red", lines)),
                                                static_cast<std::uint8_t>(ParseNumber(t[2], 0, 63, "green", lines)),
                                                static_cast<std::uint8_t>(ParseNumber(t[3], 0, 63, "blue", lines))};
  }
  for (int i = 0; i < 256 && !base; ++i) {
    if (!definedAt[static_cast<std::size_t>(i)]) {
      throw SourceError(name, lines.Number(), "register " + std::to_string(i) + " is not set");
    }
  }
  return palette;
}

std::string VgaPalText(const Palette& palette) {
  std::string out;
  for (int i = 0; i < 256; ++i) {
    const Rgb6& c = palette[static_cast<std::size_t>(i)];
    char line[32];
    // Zero padding keeps lines at 14 bytes for components up to 63, so register 2 starts at byte
    // 28.
    std::snprintf(line, sizeof line, "%03d %02d %02d %02d\r\n", i, c.r, c.g, c.b);
    out += line;
  }
  return out;
}

}  // namespace datatools
