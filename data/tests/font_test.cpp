#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "font/cp437_font.hpp"
#include "pixel_font.hpp"

namespace {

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
    // (the VGA's lower half block starts a row above the middle)
    EXPECT_EQ(glyphs[0xDC][r], r < (Rows == 16 ? 7 : 4) ? 0x00 : 0xFF) << "lower half block row " << r;
    EXPECT_EQ(glyphs[0xDD][r], 0xF0) << "left half block row " << r;
  }
  EXPECT_NE(std::string(glyphs[0x41], glyphs[0x41] + Rows), std::string(glyphs[0x8E], glyphs[0x8E] + Rows));
}

TEST(ScreenFont, Glyphs8x8) { ExpectScreenFont(font::kGlyph8x8); }
TEST(ScreenFont, Glyphs8x16) { ExpectScreenFont(font::kGlyph8x16); }

// The PC's own letters, row by row as its ROMs hold them, not a console font's look-alikes.
TEST(ScreenFont, IsThePcsOwn) {
  struct Case {
    std::uint8_t c;
    std::uint8_t rows[8];
  };
  for (const Case& k : {Case{'A', {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}},
                        Case{0x84, {0xCC, 0x00, 0x78, 0x0C, 0x7C, 0xCC, 0x7E, 0x00}},     // ä
                        Case{0xC9, {0x00, 0x00, 0x3F, 0x30, 0x37, 0x36, 0x36, 0x36}}}) {  // ╔
    for (int r = 0; r < 8; ++r) EXPECT_EQ(font::kGlyph8x8[k.c][r], k.rows[r]) << int{k.c} << " row " << r;
  }
  const std::uint8_t vgaA[16] = {0, 0, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0, 0, 0, 0};
  for (int r = 0; r < 16; ++r) EXPECT_EQ(font::kGlyph8x16[static_cast<unsigned char>('A')][r], vgaA[r]) << "row " << r;
}

TEST(RenderPixelFont, RefusesWhatIsNoFont) {
  EXPECT_THROW(datatools::RenderPixelFont("/nonexistent.ttf", 8, 8), std::runtime_error);
  EXPECT_THROW(datatools::RenderPixelFont(QUIMBO_GAME_DIR "/quimbo.cfg", 8, 8), std::runtime_error);
}

}  // namespace
