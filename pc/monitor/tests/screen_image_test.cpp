#include "pc/monitor/screen_image.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "font/cp437_font.hpp"
#include "pc/monitor/scaler.hpp"

namespace monitor {
namespace {

struct Image {
  std::vector<std::uint32_t> pixels;
  int width = 0, height = 0;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Image Draw(const DisplayCopy& display) {
  Image image;
  DrawScreen(display, image.pixels, image.width, image.height);
  return image;
}

TEST(ScreenImage, GraphicsShowsTheFrameInItsPalette) {
  auto display = std::make_unique<DisplayCopy>();
  display->mode = vpc::Mode::Graphics;
  display->palette[7][0] = 63;
  display->palette[7][1] = 32;
  display->palette[7][2] = 5;
  display->frame[199 * 320 + 319] = 7;
  Image image = Draw(*display);
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 200);
  EXPECT_EQ(image.At(319, 199), 0xFFFF8214u);  // 6-bit values widened: 63 -> 255, 32 -> 130, 5 -> 20
  EXPECT_EQ(image.At(0, 0), 0xFF000000u);
}

TEST(ScreenImage, TextCellsShowTheirCharacterInTheirColours) {
  auto display = std::make_unique<DisplayCopy>();
  display->mode = vpc::Mode::Text80;
  auto put = [&](int row, int column, std::uint8_t character, std::uint8_t attribute) {
    display->text[row][column][0] = character;
    display->text[row][column][1] = attribute;
  };
  put(0, 0, 'A', 0x1E);   // yellow on blue
  put(0, 1, 0xC4, 0x07);  // a horizontal line, which runs on into the ninth column
  put(1, 0, 'B', 0x8F);   // blinking
  put(2, 3, ' ', 0x07);
  display->cursorRow = 2;
  display->cursorColumn = 3;
  display->cursorShown = true;
  display->blinkingShown = false;
  Image image = Draw(*display);
  ASSERT_EQ(image.width, 720);
  ASSERT_EQ(image.height, 400);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      bool set = font::kGlyph8x16[static_cast<unsigned char>('A')][y] & (0x80 >> x);
      ASSERT_EQ(image.At(x, y), set ? 0xFFFFFF55u : 0xFF0000AAu) << x << "," << y;
    }
    EXPECT_EQ(image.At(8, y), 0xFF0000AAu);
    EXPECT_EQ(image.At(9 + 8, y), image.At(9 + 7, y));
    EXPECT_EQ(image.At(4, 16 + y), 0xFF000000u);  // blinking, in its dark phase
  }
  // The cursor: two rows near the bottom of its cell, across all nine columns.
  for (int y = 0; y < 16; ++y) {
    EXPECT_EQ(image.At(3 * 9, 32 + y), y == 13 || y == 14 ? 0xFFAAAAAAu : 0xFF000000u) << y;
  }
  display->blinkingShown = true;
  display->cursorShown = false;
  Image shown = Draw(*display);
  EXPECT_EQ(shown.At(3 * 9, 32 + 13), 0xFF000000u);
  int lit = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 9; ++x) lit += shown.At(x, 16 + y) == 0xFFFFFFFFu;
  }
  EXPECT_GT(lit, 10);
}

TEST(ScreenImage, TextColoursAreTheSixteenOfTheCga) {
  const std::uint32_t kColours[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(TextColour(i), 0xFF000000u | kColours[i]) << i;
}

// Only what changed is redrawn: the stretch of each band of changed rows, the changed cells of each text
// row, the cursor's cell as it blinks or moves; a palette change is the whole picture; no change, nothing.
TEST(ScreenImage, ChangedPartsAreWhatDiffers) {
  auto before = std::make_unique<DisplayCopy>();
  auto now = std::make_unique<DisplayCopy>();
  before->mode = now->mode = vpc::Mode::Graphics;
  EXPECT_TRUE(ChangedParts(*now, *before).empty());
  now->frame[10 * 320 + 100] = 4;
  now->frame[11 * 320 + 90] = 4;
  now->frame[11 * 320 + 120] = 4;
  now->frame[50 * 320 + 319] = 4;
  EXPECT_EQ(ChangedParts(*now, *before), (std::vector<Rect>{{90, 10, 31, 2}, {319, 50, 1, 1}}));
  now->palette[4][0] = 63;
  EXPECT_EQ(ChangedParts(*now, *before), (std::vector<Rect>{{0, 0, 320, 200}}));

  before = std::make_unique<DisplayCopy>();
  now = std::make_unique<DisplayCopy>();
  before->mode = now->mode = vpc::Mode::Text80;
  before->cursorRow = now->cursorRow = 5;
  now->cursorShown = true;
  EXPECT_EQ(ChangedParts(*now, *before), (std::vector<Rect>{{0, 80, 9, 16}}));
  before->cursorShown = true;
  now->cursorColumn = 2;  // moved: its old cell and its new one
  now->text[5][7][0] = 'x';
  now->text[9][0][1] = 0x87;  // blinking, and its phase changes
  now->blinkingShown = true;
  before->text[9][0][1] = 0x87;
  EXPECT_EQ(ChangedParts(*now, *before), (std::vector<Rect>{{0, 80, 72, 16}, {0, 144, 9, 16}}));
}

// The picture from the CPU's enlargement: whole factors give sharp pixels, and a changed image pixel reaches
// exactly the picture pixels that show it.
TEST(Scaler, EnlargesByWholeFactorsAndRedrawsParts) {
  Layout layout = LayOut(320, 200, 1600, 1200);
  Scaler scaler(320, 200, layout);
  std::vector<std::uint32_t> image(320 * 200, 0xFF000000u);
  image[7 * 320 + 3] = 0xFFFF0000u;
  Rect reach = scaler.Reach({3, 7, 1, 1});
  EXPECT_EQ(reach, (Rect{15, 42, 5, 6}));
  std::vector<std::uint32_t> part(static_cast<std::size_t>(7 * 8));
  scaler.Draw(image.data(), {14, 41, 7, 8}, part.data(), 7);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 7; ++x) {
      bool red = x >= 1 && x <= 5 && y >= 1 && y <= 6;
      EXPECT_EQ(part[static_cast<std::size_t>(y * 7 + x)], red ? 0xFFFF0000u : 0xFF000000u) << x << "," << y;
    }
  }
  // Smoothed to a size that is no whole multiple: blended at the edges, plain in the middle, reaching a
  // pixel or so beyond the sharp enlargement.
  Scaler smoothed(320, 200, LayOut(320, 200, 1000, 1000));
  Rect wide = smoothed.Reach({3, 7, 1, 1});
  EXPECT_LE(wide.x, 3 * 1000 / 320);
  EXPECT_GE(wide.x + wide.width, 4 * 1000 / 320);
  std::vector<std::uint32_t> row(static_cast<std::size_t>(wide.width));
  smoothed.Draw(image.data(), {wide.x, wide.y + wide.height / 2, wide.width, 1}, row.data(), wide.width);
  EXPECT_EQ(row[row.size() / 2], 0xFFFF0000u);
  EXPECT_NE(row.front(), 0xFFFF0000u);
}

}  // namespace
}  // namespace monitor
