/*
 * Builds PCX files in memory, decodes them and compares the resulting 320 x 200 picture and
 * palette with the values that went in. The refusal tests start from one good file and spoil a
 * copy for each case, by field or by length. Files that must decode or be refused go through a
 * helper that also checks the error message. The last test feeds random damage straight to the
 * decoder and ignores the outcome, since some damaged files still decode.
 */
#include "mxvshow/pcx.hpp"

#include <gtest/gtest.h>

#include <random>

#include "fixtures.hpp"

namespace outside::testing {
namespace {

// One marker byte and 256 colours of 3 bytes, 1 + 768, at the very end of the file.
constexpr std::size_t kPaletteBlock = 769;

// Checks on each call that the message is empty exactly when a picture comes back, so a refusal
// without a reason fails the test too.
std::optional<ScreenPicture> Decode(const Bytes& file) {
  std::string problem;
  auto picture = DecodePcx(file, problem);
  EXPECT_EQ(picture.has_value(), problem.empty()) << problem;
  return picture;
}

// The product is taken before the exclusive or, and the cast keeps the low 8 bits: (100, 1) gives
// 300 ^ 1 = 301, stored as 45.
std::uint8_t Pattern(int x, int y) { return static_cast<std::uint8_t>(x * 3 ^ y); }  // also C0h and above

TEST(MxvshowPcx, DecodesAFullScreenPictureAndItsPalette) {
  auto picture = Decode(MakePcx(320, 200, Pattern));
  ASSERT_TRUE(picture);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) ASSERT_EQ(picture->pixels[y * 320 + x], Pattern(x, y)) << x << "," << y;
  }
  for (int i = 0; i < 256; ++i) {
    // The file has 8 bits per colour component, the picture 6: 255 becomes 63.
    for (int c = 0; c < 3; ++c) ASSERT_EQ(picture->palette[i][c], PaletteByte(i, c) >> 2) << i << "," << c;
  }
}

TEST(MxvshowPcx, PutsOtherSizesAtTheTopLeftAndCutsWhatPassesTheEdges) {
  struct Case {
    int width, height, lineBytes;
  };
  // Rows of 5 pixels stored in 8 bytes leave 3 filler bytes, which must not appear as pixels; 400
  // x 250 passes both the right and the bottom edge.
  for (Case c : {Case{5, 3, 8}, Case{400, 250, 400}, Case{320, 1, 320}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    auto picture = Decode(MakePcx(c.width, c.height, Pattern, c.lineBytes));
    ASSERT_TRUE(picture);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        std::uint8_t expected = x < c.width && y < c.height ? Pattern(x, y) : 0;
        ASSERT_EQ(picture->pixels[y * 320 + x], expected) << x << "," << y;
      }
    }
  }
}

TEST(MxvshowPcx, FollowsARunAcrossTheEndOfARow) {
  Bytes file = MakePcx(3, 2, [](int, int) { return std::uint8_t{9}; });
  // Six pixels of colour 9 in one run instead of one run per row.
  file.erase(file.begin() + 128, file.end() - kPaletteBlock);
  // C6h is C0h plus a count of 6, so this one run fills both rows of 3 pixels.
  file.insert(file.begin() + 128, {0xC6, 9});
  auto picture = Decode(file);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->pixels[2], 9);
  EXPECT_EQ(picture->pixels[320], 9);
  EXPECT_EQ(picture->pixels[322], 9);
  // Index 3 lies just right of the picture: the run must go on at index 320, the start of the next
  // row, not here.
  EXPECT_EQ(picture->pixels[3], 0);
}

TEST(MxvshowPcx, RefusesFilesThatCannotBeShown) {
  const Bytes good = MakePcx(16, 8, Pattern);
  struct Case {
    const char* what;
    std::function<void(Bytes&)> spoil;
  };
  const Case cases[] = {
      {"shorter than header and palette", [](Bytes& f) { f.resize(128 + kPaletteBlock - 1); }},
      {"not a PCX file", [](Bytes& f) { f[0] = 'P'; }},
      {"not run-length coded", [](Bytes& f) { f[2] = 0; }},
      {"4 bits per pixel", [](Bytes& f) { f[3] = 4; }},
      {"three planes", [](Bytes& f) { f[65] = 3; }},
      {"right edge left of the left edge", [](Bytes& f) { PutLittle(f, 4, 100, 2); }},
      {"bottom above the top", [](Bytes& f) { PutLittle(f, 6, 50, 2); }},
      {"rows shorter than the width", [](Bytes& f) { PutLittle(f, 66, 15, 2); }},
      {"no palette marker", [](Bytes& f) { f[f.size() - kPaletteBlock] = 0; }},
      {"palette cut off", [](Bytes& f) { f.resize(f.size() - 1); }},
      {"header claims 65536 x 65536",
       [](Bytes& f) {
         // The right and bottom edges are inclusive, hence 65536 each way. The product is 2^32,
         // which is 0 in 32-bit arithmetic.
         PutLittle(f, 8, 0xFFFF, 2);
         PutLittle(f, 10, 0xFFFF, 2);
         PutLittle(f, 66, 0xFFFF, 2);
       }},
      {"a run's colour byte would be the palette marker",
       [](Bytes& f) {
         // C1h announces a run of one, and the byte after it is already the first of the palette
         // block.
         f.insert(f.end() - kPaletteBlock, 0xC1);
         PutLittle(f, 10, 8, 2);  // one more row, whose data ends in the middle of a run
       }},
  };
  for (const Case& c : cases) {
    Bytes file = good;
    c.spoil(file);
    EXPECT_FALSE(Decode(file)) << c.what;
  }
}

TEST(MxvshowPcx, RefusesEveryCutInThePixelData) {
  const Bytes good = MakePcx(16, 8, Pattern);
  const std::size_t data = good.size() - 128 - kPaletteBlock;
  // Stops short of `data`, because with all the pixel bytes kept the file is the good one again.
  for (std::size_t kept = 0; kept < data; ++kept) {
    Bytes file(good.begin(), good.begin() + static_cast<long>(128 + kept));
    // The whole palette block goes back on, so the missing pixel bytes are the file's only defect.
    file.insert(file.end(), good.end() - kPaletteBlock, good.end());
    ASSERT_FALSE(Decode(file)) << kept << " of " << data << " data bytes";
  }
}

// Whatever the bytes say, decoding stays inside the file and the picture (the sanitizer build watches).
TEST(MxvshowPcx, SurvivesSpoiledBytes) {
  const Bytes good = MakePcx(24, 10, Pattern, 26);
  // A fixed seed gives the same sequence of files in each run, so a failure can be repeated.
  std::mt19937 random(1234);
  for (int round = 0; round < 3000; ++round) {
    Bytes file = good;
    int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) {
      // Mostly the header, where the lengths are.
      std::size_t at = random() % 2 ? random() % 128 : random() % file.size();
      file[at] = static_cast<std::uint8_t>(random());
    }
    if (random() % 4 == 0) file.resize(random() % file.size());
    std::string problem;
    DecodePcx(file, problem);
  }
}

}  // namespace
}  // namespace outside::testing
