/*
 * Drives the mode, palette and text calls on a virtual PC and checks the results in the display's
 * state or through ReadPixel. Tests that draw enter graphics mode first, since the drawing calls
 * fail without it. Refused arguments end the process with code 0, so those calls run as death
 * tests and are recognised by their report.
 */
#include "common/display.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "common/drawing.hpp"
#include "font/cp437_font.hpp"
#include "pc/palette.hpp"
#include "support/fresh_pc.hpp"

namespace quimbo {
namespace {

using DisplayTest = testing::PcTest;

TEST_F(DisplayTest, GraphicsModeStartsClearWithTheDefaultPalette) {
  SetGraphicsMode();
  EXPECT_EQ(pc->display.mode.load(), vpc::Mode::Graphics);
  EXPECT_EQ(std::memcmp(pc->display.palette, vpc::kDefaultPalette, sizeof vpc::kDefaultPalette), 0);
  EXPECT_EQ(pc->display.palette[6][1], 21);   // brown
  EXPECT_EQ(pc->display.palette[31][0], 63);  // top of the grey ramp
}

TEST_F(DisplayTest, SecondGraphicsModeKeepsPictureAndPalette) {
  SetGraphicsMode();
  SetPixel(5, 5, 9);
  SetPaletteColour(9, 63);
  SetGraphicsMode();
  EXPECT_EQ(ReadPixel(5, 5), 9);
  EXPECT_EQ(pc->display.palette[9][0], 63);
}

TEST_F(DisplayTest, PaletteColourComponents) {
  SetGraphicsMode();
  // The colour is 0x030201: its lowest byte goes to component 0, the next to component 1, the
  // third to component 2. Index 0x105 is cut to 5.
  SetPaletteColour(0x105, 1 + 2 * 256 + 3 * 65536);  // only the low 8 bits of the index
  EXPECT_EQ(pc->display.palette[5][0], 1);
  EXPECT_EQ(pc->display.palette[5][1], 2);
  EXPECT_EQ(pc->display.palette[5][2], 3);
  // A colour of -1 is accepted without a failure and leaves the entry as it was set above.
  SetPaletteColour(5, -1);
  EXPECT_EQ(pc->display.palette[5][2], 3);
  auto fails = testing::ReportPattern("Illegal function call");
  // A component may be 63 at most: 64 breaks this in the lowest byte, 64 << 16 in the third, and 1
  // << 24 sets a bit above all three.
  EXPECT_EXIT(SetPaletteColour(5, 64), ::testing::ExitedWithCode(0), fails);
  EXPECT_EXIT(SetPaletteColour(5, 64 << 16), ::testing::ExitedWithCode(0), fails);
  EXPECT_EXIT(SetPaletteColour(5, 1 << 24), ::testing::ExitedWithCode(0), fails);
  EXPECT_EXIT(SetTextColour(256), ::testing::ExitedWithCode(0), fails);
}

TEST_F(DisplayTest, PrintAtReplacesWholeCellsInTheTextColour) {
  SetGraphicsMode();
  FillBox(0, 0, 319, 199, 3);
  SetTextColour(14);
  // Rows and columns count from 1 in cells of 8 x 8 pixels, so the cell starts at x (26 - 1) * 8 =
  // 200 and y (10 - 1) * 8 = 72.
  PrintAt(10, 26, Cp437("Ä"));
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      bool ink = font::kGlyph8x8[0x8E][y] & (0x80 >> x);
      EXPECT_EQ(ReadPixel(200 + x, 72 + y), ink ? 14 : 0) << x << "," << y;
    }
  }
  // The first pixel right of the cell keeps the box colour.
  EXPECT_EQ(ReadPixel(208, 72), 3);
  auto fails = testing::ReportPattern("Illegal function call");
  EXPECT_EXIT(PrintAt(26, 1, "x"), ::testing::ExitedWithCode(0), fails);
  EXPECT_EXIT(PrintAt(1, 41, "x"), ::testing::ExitedWithCode(0), fails);
  EXPECT_EXIT(PrintAt(0, 1, "x"), ::testing::ExitedWithCode(0), fails);
}

// The letters on the screen are the PC's own, row by row as its ROM holds them.
TEST_F(DisplayTest, PrintAtDrawsThePcsOwnLetters) {
  SetGraphicsMode();
  SetTextColour(15);
  PrintAt(2, 3, Cp437("Aä╔"));
  const std::uint8_t kRows[3][8] = {
      {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00},  // A
      {0xCC, 0x00, 0x78, 0x0C, 0x7C, 0xCC, 0x7E, 0x00},  // ä
      {0x00, 0x00, 0x3F, 0x30, 0x37, 0x36, 0x36, 0x36},  // ╔
  };
  for (int cell = 0; cell < 3; ++cell) {
    for (int y = 0; y < 8; ++y) {
      int row = 0;
      // Packs eight pixels into a byte with the leftmost in the top bit, as the rows above are
      // written: ink at x 2 and 3 alone gives 0x30.
      for (int x = 0; x < 8; ++x) row = row << 1 | (ReadPixel(16 + cell * 8 + x, 8 + y) == 15 ? 1 : 0);
      EXPECT_EQ(row, kRows[cell][y]) << "cell " << cell << " row " << y;
    }
  }
}

TEST_F(DisplayTest, ClearScreenKeepsPaletteAndTextColour) {
  SetGraphicsMode();
  SetPaletteColour(1, 63);
  SetTextColour(4);
  FillBox(0, 0, 10, 10, 1);
  ClearScreen();
  EXPECT_EQ(ReadPixel(5, 5), 0);
  EXPECT_EQ(pc->display.palette[1][0], 63);
  PrintAt(1, 1, "\xDB");  // a full block shows the text colour
  EXPECT_EQ(ReadPixel(0, 0), 4);
}

TEST_F(DisplayTest, TextModeIsClearedEightyColumns) {
  SetTextMode();
  EXPECT_EQ(pc->display.mode.load(), vpc::Mode::Text80);
  EXPECT_EQ(pc->display.text[0][0][0], ' ');
}

}  // namespace
}  // namespace quimbo
