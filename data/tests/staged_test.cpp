// What the build stages into the game directory, as README.md promises it to other tests.
#include <gtest/gtest.h>

#include <string>

#include "file_io.hpp"
#include "pcx_decode.hpp"
#include "wav.hpp"

namespace {

// The build passes the game directory in as a macro, so these tests read the files it staged
// there.
const std::string kGame = QUIMBO_GAME_DIR;

TEST(Staged, DefaultConfigurationBytes) { EXPECT_EQ(datatools::ReadTextFile(kGame + "/quimbo.cfg"), "y\r\nq1\r\n"); }

TEST(Staged, VgaPalLines) {
  const std::string pal = datatools::ReadTextFile(kGame + "/vga.pal");
  // 256 lines of 14 bytes make 3584. The assertion stops the test before the substr calls below
  // could run past a short file.
  ASSERT_EQ(pal.size(), 256u * 14u);
  for (int i = 0; i < 256; ++i) {
    const std::string line = pal.substr(static_cast<std::size_t>(i) * 14, 14);
    // stoi reads base 10 by default, so leading zeros do not make a number octal: "010" is 10.
    EXPECT_EQ(std::stoi(line.substr(0, 3)), i);
    for (std::size_t at : {3u, 6u, 9u}) EXPECT_EQ(line[at], ' ') << line;
    EXPECT_EQ(line.substr(12), "\r\n");
  }
  EXPECT_EQ(pal.substr(0, 14), "000 00 00 00\r\n");
  EXPECT_EQ(pal.substr(14 * 1, 14), "001 00 00 42\r\n");
  EXPECT_EQ(pal.substr(14 * 15, 14), "015 63 63 63\r\n");
  EXPECT_EQ(pal.substr(14 * 40, 14), "040 63 00 00\r\n");
  // The ending's own colours: its pictures' sky and light in the registers the default leaves over.
  EXPECT_EQ(pal.substr(14 * 240, 14), "240 02 03 12\r\n");
}

TEST(Staged, TestcardRegions) {
  DecodedPcx card;
  ASSERT_TRUE(DecodePcx(datatools::ReadFile(kGame + "/testcard.pcx"), card));
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      // The corner is tested first because it lies inside the left half: (9, 9) is 200, while (10,
      // 9) is 1.
      const int expected = x < 10 && y < 10 ? 200 : x < 160 ? 1 : 4;
      ASSERT_EQ(card.At(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(card.palette[200], (std::array<int, 3>{255, 0, 255}));
  // Blue 42 of 63 spreads to 42 * 4 + 42 / 16 = 170, matching register 1 of vga.pal above.
  EXPECT_EQ(card.palette[1], (std::array<int, 3>{0, 0, 170}));
  EXPECT_EQ(card.palette[4], (std::array<int, 3>{170, 0, 0}));
}

TEST(Staged, TestbeepIsAQuarterSecondOf440Hz) {
  const datatools::Bytes wav = datatools::ReadFile(kGame + "/testbeep.wav");
  // A 44-byte header, then 5513 two-byte samples: 0.25 * 22050 = 5512.5, rounded up.
  ASSERT_EQ(wav.size(), 44u + 2u * 5513u);
  const datatools::Samples s = datatools::DecodeWav(wav);
  int crossings = 0;
  for (std::size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  EXPECT_NEAR(crossings, 220, 2);
}

}  // namespace
