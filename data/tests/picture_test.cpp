/*
 * Exercises the path from picture source text to PCX bytes. The Pcx test fills a Picture by hand,
 * encodes it and reads it back through the separate decoder in pcx_decode.hpp, so an encoder
 * mistake cannot hide behind a matching reader. The Picture tests run short sources through Build
 * and compare single pixels, and the last one checks the line and message of each refused source.
 */
#include <gtest/gtest.h>

#include <string>

#include "font/cp437_font.hpp"
#include "pcx.hpp"
#include "pcx_decode.hpp"
#include "picture.hpp"
#include "source_text.hpp"

namespace {

using datatools::Picture;

// Red is i / 4, so the 256 registers stay within the 6-bit range: register 5 has red 1, register
// 130 red 32 and register 255 red 63.
datatools::Palette Grey() {
  datatools::Palette p;
  for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i / 4), 0, 63};
  return p;
}

Picture Build(const std::string& source) { return datatools::BuildPicture("p.txt", source, Grey(), font::kGlyph8x8); }

TEST(Pcx, DecodesToTheSamePixelsAndPalette) {
  Picture picture;
  picture.palette = Grey();
  // Register 200 would have red 50 from Grey(); 63 tests that the top 6-bit value reaches exactly
  // 255.
  picture.palette[200] = {63, 0, 63};
  for (int x = 0; x < 320; ++x) {
    picture.At(x, 0) = 7;                                              // one long run, split every 63
    // The cast wraps at x = 256, so colours 0 to 63 appear twice. Colours from 0xC0 up look like
    // count bytes and need a count of 1 in front even when they stand alone.
    picture.At(x, 1) = static_cast<std::uint8_t>(x);                   // every colour, most of them alone
    picture.At(x, 2) = x % 2 ? 0xC0 : 0xFF;                            // lone colours that need a count
    // 317 pixels are five runs of 63 and one of 2, followed by a run of three that ends on the
    // last column.
    picture.At(x, 3) = static_cast<std::uint8_t>(x < 317 ? 0xC5 : 3);  // a long run ending near the edge
  }
  for (int y = 4; y < 200; ++y) picture.At(319, y) = static_cast<std::uint8_t>(y);  // runs stop at the row end
  const auto pcx = datatools::EncodePcx(picture);
  DecodedPcx decoded;
  // DecodePcx appends to the empty pixel vector and returns false after a failure, so the
  // comparisons below run on a complete picture.
  ASSERT_TRUE(DecodePcx(pcx, decoded));
  EXPECT_EQ(decoded.pixels, picture.pixels);
  EXPECT_EQ(decoded.palette[200], (std::array<int, 3>{255, 0, 255}));
  EXPECT_EQ(decoded.palette[5], (std::array<int, 3>{4, 0, 255}));      // 6-bit 1 spreads to 8-bit 4
  // These values fit v * 4 + v / 16: 32 gives 128 + 2 = 130, and 63 gives 252 + 3 = 255.
  EXPECT_EQ(decoded.palette[130], (std::array<int, 3>{130, 0, 255}));  // 32 -> 130
  // Row 0 is five full runs and one of 5: twelve bytes.
  const std::vector<std::uint8_t> row0(pcx.begin() + 128, pcx.begin() + 140);
  // A count byte is 0xC0 plus the length: 0xFF stands for 63 pixels and 0xC5 for 5, and 5 * 63 + 5
  // = 320.
  EXPECT_EQ(row0, (std::vector<std::uint8_t>{0xFF, 7, 0xFF, 7, 0xFF, 7, 0xFF, 7, 0xFF, 7, 0xC5, 7}));
}

TEST(Picture, FillPixelAndPaletteAreExact) {
  const Picture p = Build(
      "# a floor with a gap\n"
      "palette 0 = 1 2 3\n"
      "fill 0 190 319 199 6\n"
      "fill 150 190 169 199 0\n"
      "pixel 319 0 0xC1\n");
  EXPECT_EQ(p.palette[0], (datatools::Rgb6{1, 2, 3}));
  EXPECT_EQ(p.palette[1], Grey()[1]);
  for (int x = 0; x < 320; ++x) {
    for (int y = 0; y < 200; ++y) {
      // Fill corners are inclusive, so the second fill clears columns 150 to 169 of the floor
      // painted before it. Statements paint in source order; pixels no statement touches stay 0.
      const bool floor = y >= 190 && (x < 150 || x > 169);
      const int expected = floor ? 6 : (x == 319 && y == 0) ? 0xC1 : 0;
      ASSERT_EQ(p.At(x, y), expected) << x << "," << y;
    }
  }
}

TEST(Picture, GradientBandsAreEvenAndInOrder) {
  const Picture down = Build("gradient down 10 0 19 99 32 35\n");
  // 100 rows shared by the four colours 32 to 35 give 25 rows each.
  for (int y = 0; y < 100; ++y) EXPECT_EQ(down.At(10, y), 32 + y / 25) << y;
  EXPECT_EQ(down.At(9, 50), 0);
  EXPECT_EQ(down.At(20, 50), 0);
  const Picture right = Build("gradient right 0 0 319 0 40 38\n");
  EXPECT_EQ(right.At(0, 0), 40);
  // Three colours over 320 columns do not divide evenly. With x * 3 / 320, column 106 gives 318 /
  // 320 = 0 and column 107 gives 321 / 320 = 1, so the colour changes between them. The end colour
  // is lower than the start, so the bands count down.
  EXPECT_EQ(right.At(106, 0), 40);
  EXPECT_EQ(right.At(107, 0), 39);
  EXPECT_EQ(right.At(319, 0), 38);
  EXPECT_EQ(right.At(0, 1), 0);
}

TEST(Picture, TextUsesTheScreenFontOverTheBackground) {
  const Picture p = Build("fill 0 0 319 199 3\ntext 16 8 15 \"Aß\"\n");
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 16; ++col) {
      // ß is two bytes in the UTF-8 source but one character, 0xE1, in code page 437.
      const std::uint8_t glyphRow = font::kGlyph8x8[col < 8 ? 'A' : 0xE1][row];
      // Bit 7 is the leftmost pixel. Clear bits must leave the fill's colour 3 showing.
      const int expected = glyphRow & (0x80 >> (col % 8)) ? 15 : 3;
      EXPECT_EQ(p.At(16 + col, 8 + row), expected) << col << "," << row;
    }
  }
  // Two glyphs of 8 columns from x 16 end at 31. A third glyph, as from taking ß bytewise, would
  // start here.
  EXPECT_EQ(p.At(32, 8), 3);
}

TEST(Picture, TileMapPaintsPlainKeepAndPatternTiles) {
  std::string source =
      "fill 0 0 319 199 9\n"
      "tile . = 0\n"
      "tile _ = keep\n"
      "tile # = 6\n"
      "tile b\n"
      "########\n"
      "#......#\n"
      "#.____.#\n"
      "#.____.#\n"
      "#.____.#\n"
      "#.____.#\n"
      "#......#\n"
      "########\n"
      "end\n"
      "map\n";
  // 25 rows of 40 tiles, 8 x 8 pixels each, cover the 320 x 200 picture.
  for (int row = 0; row < 25; ++row) {
    std::string line(40, '.');
    if (row == 24) line = std::string(40, '#');
    if (row == 0) line[0] = '_', line[39] = 'b';
    source += line + "\n";
  }
  source += "end\n";
  const Picture p = Build(source);
  EXPECT_EQ(p.At(0, 0), 9);  // keep
  EXPECT_EQ(p.At(7, 7), 9);
  EXPECT_EQ(p.At(8, 0), 0);  // plain colour 0
  EXPECT_EQ(p.At(0, 191), 0);
  EXPECT_EQ(p.At(0, 192), 6);  // bottom row of tiles
  EXPECT_EQ(p.At(319, 199), 6);
  // Tile b sits in column 39, so its left edge is at 39 * 8 = 312. Pixel (313, 1) falls on '.' and
  // (314, 2) on '_', which keeps the 9 of the fill.
  EXPECT_EQ(p.At(312, 0), 6);  // the pattern: frame, inner ring, kept centre
  EXPECT_EQ(p.At(313, 1), 0);
  EXPECT_EQ(p.At(314, 2), 9);
  EXPECT_EQ(p.At(317, 5), 9);
  EXPECT_EQ(p.At(319, 7), 6);
}

TEST(Picture, RejectsBadSourcesNamingTheLine) {
  const std::string map24 = "tile . = 0\nmap\n" + [] {
    std::string rows;
    for (int i = 0; i < 24; ++i) rows += std::string(40, '.') + "\n";
    return rows;
  }() + "end\n";
  struct Case {
    std::string source;
    int line;
    std::string message;
  } cases[] = {
      {"fill 0 0 320 10 1\n", 1, "x 320 is outside 0..319"},
      {"fill 10 0 5 10 1\n", 1, "must not lie left of or above"},
      {"\nfill 0 0 5 5 256\n", 2, "colour 256 is outside 0..255"},
      {"fill 0 0 5 5\n", 1, "expected 'fill"},
      {"palette 3 = 64 0 0\n", 1, "red 64 is outside 0..63"},
      {"gradient up 0 0 5 5 1 2\n", 1, "'down' or 'right'"},
      {"text 312 0 1 \"AB\"\n", 1, "runs off the picture"},
      {"text 0 0 1 \"5 € – x\"\n", 1, "'€' is not in code page 437"},
      {"text 0 0 1 \"open\n", 1, "unterminated string"},
      {"text 0 0 1 plain\n", 1, "in quotes"},
      {"tile ab = 3\n", 1, "expected 'tile"},
      {"tile a = 3\ntile a = 4\n", 2, "already defined"},
      {"tile a = 3\ntile p\naaaaaaaa\naaaaaaa\n", 4, "tile pattern rows are 8 characters, this one is 7"},
      {"tile a = 3\ntile p\naaaaaaaa\nend\n", 4, "block ends early; a tile pattern has 8 rows"},
      {"tile a = 3\ntile p\naaaaaaaa\n", 3, "file ends inside a block"},
      {"tile a\naaaaaaaa\n", 2, "must name colour or 'keep' tiles"},
      {map24, 27, "block ends early; a map has 25 rows"},
      {"tile . = 0\nmap\n" + std::string(40, '.') + "x\n", 3, "map rows are 40 tiles, this one is 41"},
      {"tile . = 0\nmap\n" + std::string(39, '.') + "x\n", 3, "no tile 'x'"},
      {"circle 5 5 5 1\n", 1, "unknown statement 'circle'"},
  };
  for (const Case& c : cases) {
    try {
      Build(c.source);
      // Reached only if Build accepts the source. The checks are EXPECTs, so one wrong case does
      // not stop the rest of the table.
      ADD_FAILURE() << "accepted:\n" << c.source;
    } catch (const datatools::SourceError& e) {
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
