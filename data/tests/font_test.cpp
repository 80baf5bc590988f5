#include <gtest/gtest.h>

#include <algorithm>

#include <stdexcept>
#include <string>
#include <vector>

#include "cp437_glyphs.hpp"
#include "font/cp437_font.hpp"
#include "psf.hpp"

namespace {

using datatools::Bytes;

template <std::size_t Rows>
bool Blank(const std::uint8_t (&glyph)[Rows]) {
  for (std::uint8_t row : glyph) {
    if (row != 0) return false;
  }
  return true;
}

// The letters of German texts must all show, in both sizes.
template <std::size_t Rows>
void ExpectScreenFont(const std::uint8_t (&glyphs)[256][Rows]) {
  for (int c : {int{'A'}, int{'z'}, int{'0'}, 0x8E, 0x81, 0xE1, 0x94, 0x84, 0x99, 0x9A}) {
    EXPECT_FALSE(Blank(glyphs[c])) << "byte " << c;
  }
  EXPECT_TRUE(Blank(glyphs[0]));
  EXPECT_TRUE(Blank(glyphs[0x20]));
  // Block characters pin the glyphs to their code page positions, not merely to something drawn.
  for (std::size_t r = 0; r < Rows; ++r) {
    EXPECT_EQ(glyphs[0xDB][r], 0xFF) << "full block row " << r;
    EXPECT_EQ(glyphs[0xDC][r], r < Rows / 2 ? 0x00 : 0xFF) << "lower half block row " << r;
    EXPECT_EQ(glyphs[0xDD][r], 0xF0) << "left half block row " << r;
  }
  EXPECT_NE(std::string(glyphs[0x41], glyphs[0x41] + Rows), std::string(glyphs[0x8E], glyphs[0x8E] + Rows));
}

TEST(ScreenFont, Glyphs8x8) { ExpectScreenFont(font::kGlyph8x8); }
TEST(ScreenFont, Glyphs8x16) { ExpectScreenFont(font::kGlyph8x16); }

// Four glyphs, 2 rows each: A; Ä and, only inside a sequence, ü; ß and A again; a space.
Bytes TinyPsf1() {
  Bytes f(4 + 256 * 2, 0);
  f[0] = 0x36, f[1] = 0x04, f[2] = 0x02, f[3] = 2;  // 256 glyphs, with table
  f[4 + 0] = 0x41, f[4 + 2] = 0x8E, f[4 + 4] = 0xE1, f[4 + 6] = 0x20;
  auto put = [&f](unsigned c) { f.push_back(c & 0xFF), f.push_back(static_cast<std::uint8_t>(c >> 8)); };
  put('A'), put(0xFFFF);
  put(0xC4), put(0xFFFE), put(0xFC), put(0x308), put(0xFFFF);
  put(0xDF), put('A'), put(0xFFFF);
  put(' '), put(0xFFFF);
  for (int g = 4; g < 256; ++g) put(0xFFFF);
  return f;
}

Bytes TinyPsf2() {
  Bytes f = {0x72, 0xB5, 0x4A, 0x86, 0, 0, 0, 0, 32, 0, 0, 0, 1, 0, 0, 0,
             4,    0,    0,    0,    2, 0, 0, 0, 2,  0, 0, 0, 8, 0, 0, 0};
  for (std::uint8_t first : {0x41, 0x8E, 0xE1, 0x20}) f.push_back(first), f.push_back(0);
  const std::string table =
      "A\xFF\xC3\x84\xFE\xC3\xBC\xCC\x88\xFF\xC3\x9F"
      "A\xFF \xFF";
  f.insert(f.end(), table.begin(), table.end());
  return f;
}

TEST(PickCp437Glyphs, FollowsTheUnicodeTableInBothFormats) {
  for (const Bytes& file : {TinyPsf1(), TinyPsf2()}) {
    const datatools::Cp437Glyphs g = datatools::PickCp437Glyphs(datatools::ParsePsf(file));
    EXPECT_EQ(g.height, 2);
    EXPECT_EQ(g.rows['A'], (Bytes{0x41, 0}));  // the first glyph listing 'A', not the later one
    EXPECT_EQ(g.rows[0x8E], (Bytes{0x8E, 0}));
    EXPECT_EQ(g.rows[0xE1], (Bytes{0xE1, 0}));
    EXPECT_EQ(g.rows[' '], (Bytes{0, 0}));   // blank whatever the font draws
    EXPECT_EQ(g.rows[0x81], (Bytes{0, 0}));  // ü appears only in a sequence
    ASSERT_FALSE(g.missing.empty());
    EXPECT_NE(std::find(g.missing.begin(), g.missing.end(), 0x81), g.missing.end());
    EXPECT_EQ(std::find(g.missing.begin(), g.missing.end(), 'A'), g.missing.end());
  }
}

// A 4-row font whose only glyph, ü, is a diagonal; shrunk to 2 rows each row keeps both strokes.
Bytes FallbackPsf2() {
  // The header, the glyph, then the table: ü in UTF-8 and the end of the glyph's entry.
  Bytes f = {0x72, 0xB5, 0x4A, 0x86, 0, 0, 0, 0, 32, 0, 0, 0, 1,    0,    0,    0,    1,    0,    0,   0,
             4,    0,    0,    0,    4, 0, 0, 0, 8,  0, 0, 0, 0x01, 0x02, 0x04, 0x08, 0xC3, 0xBC, 0xFF};
  return f;
}

TEST(PickCp437Glyphs, BorrowsMissingGlyphsFromTheFallbackScaled) {
  const datatools::PsfFont fallback = datatools::ParsePsf(FallbackPsf2());
  const datatools::Cp437Glyphs g = datatools::PickCp437Glyphs(datatools::ParsePsf(TinyPsf2()), &fallback);
  EXPECT_EQ(g.rows[0x81], (Bytes{0x03, 0x0C}));
  EXPECT_EQ(g.borrowed, std::vector<int>{0x81});
  EXPECT_EQ(std::find(g.missing.begin(), g.missing.end(), 0x81), g.missing.end());
  EXPECT_EQ(g.rows['A'], (Bytes{0x41, 0}));  // own glyphs come first
}

TEST(ParsePsf, RejectsDamagedFiles) {
  Bytes cutGlyphs = TinyPsf2();
  cutGlyphs.resize(36);
  Bytes cutTable = TinyPsf1();
  cutTable.resize(cutTable.size() - 2);
  Bytes wide = TinyPsf2();
  wide[28] = 9;  // claims 9 pixels wide, but glyphs stay 2 bytes
  for (const Bytes& file : {Bytes{0x1F, 0x8B, 0, 0}, cutGlyphs, cutTable, wide}) {
    EXPECT_THROW(datatools::ParsePsf(file), std::runtime_error);
  }
}

}  // namespace
