/*
 * Checks ParsePalette on sources held in strings: a whole palette, changes laid over a base, and
 * the gaps, repeats and out-of-range values it must refuse with SourceError. One test also reads
 * back the text VgaPalText makes.
 */
#include <gtest/gtest.h>

#include <string>

#include "palette.hpp"
#include "source_text.hpp"

namespace {

// Register i gets red i % 64, so register 65 must come out as {1, 0, 63}.
std::string AllRegisters() {
  std::string text = "# every register\n";
  for (int i = 0; i < 256; ++i) text += std::to_string(i) + " " + std::to_string(i % 64) + " 0 63\n";
  return text;
}

TEST(Palette, AWholePaletteNeedsEveryRegisterOnce) {
  const datatools::Palette p = datatools::ParsePalette("p.txt", AllRegisters());
  EXPECT_EQ(p[65], (datatools::Rgb6{1, 0, 63}));
  EXPECT_THROW(datatools::ParsePalette("p.txt", "0 1 2 3\n"), datatools::SourceError);
  EXPECT_THROW(datatools::ParsePalette("p.txt", AllRegisters() + "7 1 1 1\n"), datatools::SourceError);
}

TEST(Palette, ChangesOverABaseKeepTheRest) {
  const datatools::Palette base = datatools::ParsePalette("p.txt", AllRegisters());
  const datatools::Palette p = datatools::ParsePalette("c.txt", "# two\n240 1 2 3\n255 63 63 63\n", &base);
  EXPECT_EQ(p[240], (datatools::Rgb6{1, 2, 3}));
  EXPECT_EQ(p[255], (datatools::Rgb6{63, 63, 63}));
  EXPECT_EQ(p[239], base[239]);
  EXPECT_THROW(datatools::ParsePalette("c.txt", "5 1 1 1\n5 2 2 2\n", &base), datatools::SourceError);
  EXPECT_THROW(datatools::ParsePalette("c.txt", "5 64 1 1\n", &base), datatools::SourceError);
  // A line is 3+1+2+1+2+1+2 characters plus CR LF, 14 bytes, so register i starts at i * 14.
  EXPECT_EQ(datatools::VgaPalText(p).substr(240 * 14, 14), "240 01 02 03\r\n");
}

}  // namespace
