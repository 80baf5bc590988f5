// An independent PCX reader for the tests: strict about everything the game's loader relies on.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

struct DecodedPcx {
  std::vector<std::uint8_t> pixels;               // 320 x 200, row by row
  std::array<std::array<int, 3>, 256> palette{};  // 8-bit components
  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y * 320 + x)]; }
};

// Fails the test (and returns false) on any deviation; runs must end within their row.
inline bool DecodePcx(const std::vector<std::uint8_t>& f, DecodedPcx& out) {
  EXPECT_GE(f.size(), 128u + 769u);
  if (f.size() < 128 + 769) return false;
  auto word = [&f](std::size_t at) { return f[at] | f[at + 1] << 8; };
  EXPECT_EQ(f[0], 0x0A);
  EXPECT_EQ(f[1], 5);
  EXPECT_EQ(f[2], 1);
  EXPECT_EQ(f[3], 8);
  EXPECT_EQ(word(4), 0);
  EXPECT_EQ(word(6), 0);
  EXPECT_EQ(word(8), 319);
  EXPECT_EQ(word(10), 199);
  EXPECT_EQ(f[65], 1);
  EXPECT_EQ(word(66), 320);
  std::size_t at = 128;
  for (int y = 0; y < 200; ++y) {
    int x = 0;
    while (x < 320) {
      if (at >= f.size()) {
        ADD_FAILURE() << "data ends in row " << y;
        return false;
      }
      int count = 1;
      std::uint8_t colour = f[at++];
      if (colour >= 0xC0) {
        count = colour & 0x3F;
        colour = f[at++];
      }
      if (count == 0 || x + count > 320) {
        ADD_FAILURE() << "run of " << count << " at x " << x << " row " << y << " leaves the row";
        return false;
      }
      out.pixels.insert(out.pixels.end(), static_cast<std::size_t>(count), colour);
      x += count;
    }
  }
  EXPECT_EQ(f.size(), at + 769) << "palette must follow the pixel data directly";
  if (f.size() != at + 769) return false;
  EXPECT_EQ(f[at], 0x0C);
  for (int i = 0; i < 256; ++i) {
    for (int c = 0; c < 3; ++c)
      out.palette[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)] =
          f[at + 1 + static_cast<std::size_t>(i * 3 + c)];
  }
  return !::testing::Test::HasFailure();
}
