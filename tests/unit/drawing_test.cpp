/*
 * Checks pixels, lines, boxes and images by drawing on a virtual PC and reading its 320 x 200
 * frame, one byte a pixel. Solid builds the test images, a header of four bytes before the pixels.
 * Two rules meet at the screen's edge: pixels, lines and boxes are clipped, while an image that
 * does not fit wholly stops the program.
 */
#include "common/drawing.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/display.hpp"
#include "support/fresh_pc.hpp"

namespace quimbo {
namespace {

// A table holding one w x h image of colour `colour`.
ImageTable Solid(int w, int h, std::uint8_t colour) {
  ImageTable table(1, 4 + w * h);
  std::uint8_t* image = table.data();
  // The header gives the width in bits, low byte first, then the height in rows: a 10 x 20 image
  // starts with 80, 0, 20.
  image[0] = static_cast<std::uint8_t>(w * 8);
  image[1] = static_cast<std::uint8_t>(w * 8 >> 8);
  image[2] = static_cast<std::uint8_t>(h);
  std::fill(image + 4, image + 4 + w * h, colour);
  return table;
}

class DrawingTest : public testing::PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    SetGraphicsMode();
  }
  int Count(std::uint8_t colour) const {
    return static_cast<int>(std::count(pc->display.frame, pc->display.frame + 64000, colour));
  }
  // Does no range check: x 320 would read the first pixel of the next row.
  std::uint8_t At(int x, int y) const { return pc->display.frame[y * 320 + x]; }
};

TEST_F(DrawingTest, ReadPixelGivesMinusOneOffTheScreen) {
  SetPixel(319, 199, 7);
  struct Case {
    double x, y;
    int want;
  };
  // Positions are rounded before the range check: 319.5 becomes 320 and is off the screen, while
  // -0.5 becomes 0 and is on it.
  for (Case c : {Case{-1, 100, -1},
                 {320, 0, -1},
                 {0, 200, -1},
                 {319, 199, 7},
                 {319.4, 199.4, 7},
                 {319.5, 199, -1},
                 {-0.5, 0, 0}}) {
    EXPECT_EQ(ReadPixel(c.x, c.y), c.want) << c.x << "," << c.y;
  }
}

TEST_F(DrawingTest, ImageAtTheCornerFillsExactlyItsRectangle) {
  ImageTable image = Solid(10, 20, 9);
  DrawImage(310, 180, image, image.Slot(1));
  EXPECT_EQ(Count(9), 200);
  EXPECT_EQ(At(310, 180), 9);
  EXPECT_EQ(At(319, 199), 9);
  EXPECT_EQ(At(309, 199), 0);
}

TEST_F(DrawingTest, ImageNotWhollyOnTheScreenStopsTheProgram) {
  ImageTable image = Solid(10, 20, 9);
  struct Case {
    double x, y;
  };
  // Each position misses by one after rounding: 311 + 10 is 321 columns, 181 + 20 is 201 rows, and
  // -0.6 becomes -1.
  for (Case c : {Case{311, 180}, {310, 181}, {-1, 0}, {0, -0.6}}) {
    EXPECT_EXIT(DrawImage(c.x, c.y, image, image.Slot(1)), ::testing::ExitedWithCode(0),
                testing::ReportPattern("Illegal function call"))
        << c.x << "," << c.y;
  }
}

TEST_F(DrawingTest, ImagePositionsRoundHalvesToEven) {
  ImageTable image = Solid(1, 1, 5);
  DrawImage(10.5, 20.5, image, 0);
  DrawImage(11.5, 21.5, image, 0);
  EXPECT_EQ(At(10, 20), 5);
  EXPECT_EQ(At(12, 22), 5);
  EXPECT_EQ(Count(5), 2);
}

TEST_F(DrawingTest, ImageDrawsColourZeroToo) {
  FillBox(0, 0, 319, 199, 3);
  ImageTable image = Solid(4, 4, 0);
  DrawImage(100, 100, image, 0);
  EXPECT_EQ(Count(0), 16);
}

TEST_F(DrawingTest, BoxesAndLinesAreClippedWithoutFailing) {
  // The corners come in reverse order; columns 300 to 319 and rows 190 to 199 remain after
  // clipping.
  FillBox(330, 210, 300, 190, 4);
  EXPECT_EQ(Count(4), 20 * 10);
  EXPECT_EQ(At(300, 190), 4);
  FillBox(400, 0, 500, 10, 6);
  EXPECT_EQ(Count(6), 0);
  DrawLine(-10, 5, 400, 5, 0x10C);  // low 8 bits only
  EXPECT_EQ(Count(12), 320);
  DrawLine(0, 0, 3, 3, 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At(i, i), 2);
  // Unclipped, this would land at frame index 3 * 320 - 5 = 955, which is column 315 of row 2.
  SetPixel(-5, 3, 1);
  EXPECT_EQ(Count(1), 0);
}

TEST_F(DrawingTest, GrabbedImageMustFitTheRestOfItsTable) {
  FillBox(0, 0, 39, 39, 7);
  // Exactly one 40 x 40 image: 4 + 1600 bytes. The 41 columns grabbed at the end need 1644.
  ImageTable table(1, 1604);
  GrabImage(39, 39, 0, 0, table, table.Slot(1));
  EXPECT_EQ(table.data()[0] | table.data()[1] << 8, 320);  // width in bits
  EXPECT_EQ(table.data()[2], 40);
  EXPECT_EQ(table.data()[4 + 1599], 7);
  EXPECT_EXIT(GrabImage(0, 0, 40, 39, table, table.Slot(1)), ::testing::ExitedWithCode(0),
              testing::ReportPattern("Illegal function call"));
}

TEST_F(DrawingTest, ImageLargerThanItsTableIsRefused) {
  ImageTable table = Solid(10, 20, 1);
  table.data()[2] = 21;  // the header claims a row more than the table holds
  EXPECT_EXIT(DrawImage(0, 0, table, 0), ::testing::ExitedWithCode(0), testing::ReportPattern("Illegal function call"));
}

TEST(DrawingInTextMode, EveryDrawingOperationFails) {
  // No graphics mode is set here, which is why this test does not use the fixture.
  testing::FreshPc();
  ImageTable image = Solid(1, 1, 1);
  auto fails = testing::ReportPattern("Illegal function call");
  EXPECT_EXIT(DrawImage(0, 0, image, 0), ::testing::ExitedWithCode(0), fails);
  EXPECT_EXIT(GrabImage(0, 0, 0, 0, image, 0), ::testing::ExitedWithCode(0), fails);
  EXPECT_EXIT(SetPixel(0, 0, 1), ::testing::ExitedWithCode(0), fails);
  EXPECT_EXIT(ReadPixel(0, 0), ::testing::ExitedWithCode(0), fails);
  EXPECT_EXIT(DrawLine(0, 0, 1, 0, 1), ::testing::ExitedWithCode(0), fails);
  EXPECT_EXIT(FillBox(0, 0, 1, 1, 1), ::testing::ExitedWithCode(0), fails);
}

}  // namespace
}  // namespace quimbo
