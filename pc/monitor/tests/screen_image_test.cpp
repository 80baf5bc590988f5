#include "pc/monitor/screen_image.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "font/cp437_font.hpp"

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

}  // namespace
}  // namespace monitor
