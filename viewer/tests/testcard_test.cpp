// The game data's test card shown by pcxview headless: the snapshot holds the picture's own indexes and
// palette, as a plain PCX reader finds them in the file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/session_run.hpp"

namespace pcxview {
namespace {

using quimbo::testing::GameDirectory;
using quimbo::testing::RunSession;
using quimbo::testing::SessionOptions;

constexpr std::size_t kPixels = 320 * 200;

struct PcxPicture {
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint8_t> palette;  // 768 bytes
};

// The usual reading of a 256-colour PCX: codes from byte 128, the palette in the file's last 768 bytes.
PcxPicture ReadPlainly(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  PcxPicture picture;
  if (file.size() < 128 + 769 || file[file.size() - 769] != 0x0C) return picture;
  std::size_t at = 128;
  while (picture.pixels.size() < kPixels && at < file.size()) {
    std::uint8_t code = file[at++];
    std::size_t count = 1;
    if (code >= 0xC0 && at < file.size()) {
      count = code & 0x3F;
      code = file[at++];
    }
    picture.pixels.insert(picture.pixels.end(), count, code);
  }
  picture.palette.assign(file.end() - 768, file.end());
  return picture;
}

TEST(TestCardTest, SnapshotHoldsThePicturesIndexesAndPalette) {
  std::string path = GameDirectory() + "/testcard.pcx";
  PcxPicture expected = ReadPlainly(path);
  ASSERT_EQ(expected.pixels.size(), kPixels) << path << " is missing or no 320 x 200 picture with a palette";

  SessionOptions options;
  options.program = "pcxview";
  options.arguments = {"testcard"};
  auto run = RunSession(options);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  auto shown = run.Snapshot("001-pcxview");
  EXPECT_EQ(shown.pixels, expected.pixels);
  for (int i = 0; i < 256; ++i) {
    for (int c = 0; c < 3; ++c) {
      int v = expected.palette[static_cast<std::size_t>(3 * i + c)] >> 2;
      ASSERT_EQ(shown.palette[i][c], v << 2 | v >> 4) << "colour " << i;
    }
  }
  // The card's known regions.
  EXPECT_EQ(shown.At(5, 5), 200);
  EXPECT_EQ(shown.palette[200][0], 255);
  EXPECT_EQ(shown.palette[200][1], 0);
  EXPECT_EQ(shown.palette[200][2], 255);
  EXPECT_EQ(shown.At(100, 100), 1);
  EXPECT_EQ(shown.At(240, 100), 4);
}

}  // namespace
}  // namespace pcxview
