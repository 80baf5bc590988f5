// The run-length decoding, the marker search and the palette's widening, on bytes made here.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <memory>
#include <utility>

#include "pcx_decode.hpp"
#include "pcx_fixture.hpp"

namespace pcxview {
namespace {

using testing::Bytes;
using testing::Fill;
using testing::Join;

// Fills the picture beforehand, so that a pixel the decoder did not write can be told from one set
// to 0. No case decodes to this colour.
constexpr std::uint8_t kUntouched = 0xEE;

// One input with the counts and selected pixels expected from it.
struct DecodeCase {
  const char* what;
  Bytes data;
  std::size_t consumed;
  std::size_t written;
  std::vector<std::pair<std::size_t, std::uint8_t>> pixels;  // index, colour
};

// GoogleTest finds this through the type's namespace and prints the description instead of the raw
// bytes of the case.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.what; }

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, WritesAndConsumesWhatTheCodesSay) {
  const DecodeCase& c = GetParam();
  // 64000 bytes, kept on the heap rather than the stack.
  auto picture = std::make_unique<std::array<std::uint8_t, kPictureBytes>>();
  picture->fill(kUntouched);
  Decoded decoded = DecodePixels(c.data, *picture);
  EXPECT_EQ(decoded.consumed, c.consumed);
  EXPECT_EQ(decoded.written, c.written);
  for (auto [index, colour] : c.pixels) EXPECT_EQ((*picture)[index], colour) << "pixel " << index;
  // A full picture has no next pixel; index 64000 would lie outside the array.
  if (c.written < kPictureBytes) {
    EXPECT_EQ((*picture)[c.written], kUntouched) << "first pixel not written";
  }
}

// Fill's codes hold at most 63 pixels each, so 318 pixels take 6 runs or 12 bytes, and both 63999
// and 64000 pixels take 1016 runs or 2032 bytes. The cases for a full picture leave their last
// byte unconsumed, which shows that decoding stops there.
INSTANTIATE_TEST_SUITE_P(
    Codes, DecodeTest,
    ::testing::Values(
        DecodeCase{"bytes below C0h are one pixel each",
                   {0x00, 0x0C, 0x7F, 0xBF},
                   4,
                   4,
                   {{0, 0x00}, {1, 0x0C}, {2, 0x7F}, {3, 0xBF}}},
        DecodeCase{"C1h C5h is one pixel of C5h", {0xC1, 0xC5, 0x01}, 3, 2, {{0, 0xC5}, {1, 0x01}}},
        DecodeCase{"C0h writes nothing and consumes the byte after it", {0xC0, 0x33, 0x07}, 3, 1, {{0, 0x07}}},
        DecodeCase{"FFh repeats 63 times", {0xFF, 0x09, 0x02}, 3, 64, {{0, 0x09}, {62, 0x09}, {63, 0x02}}},
        DecodeCase{"a run code without its colour byte ends the data", {0x05, 0xC3}, 2, 1, {{0, 0x05}}},
        DecodeCase{"a run spans rows",
                   Join({Fill(0x01, 318), {0xC4, 0x22}}),
                   12 + 2,
                   322,
                   {{317, 0x01}, {318, 0x22}, {319, 0x22}, {320, 0x22}, {321, 0x22}}},
        DecodeCase{"a run past the last pixel is cut there",
                   Join({Fill(0x01, kPictureBytes - 1), {0xC5, 0x22, 0x0C}}),
                   1016 * 2 + 2,
                   kPictureBytes,
                   {{kPictureBytes - 2, 0x01}, {kPictureBytes - 1, 0x22}}},
        DecodeCase{"decoding stops when the picture is full",
                   Join({Fill(0x03, kPictureBytes), {0x07}}),
                   1016 * 2,
                   kPictureBytes,
                   {{kPictureBytes - 1, 0x03}}},
        DecodeCase{"no data writes nothing", {}, 0, 0, {}}),
    [](const ::testing::TestParamInfo<DecodeCase>& param) {
      // Test names may hold only letters, digits and underscores, so "C0h writes" becomes
      // "C0h_writes". The descriptions must still differ after this.
      std::string name;
      for (const char* p = param.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(FindPaletteTest, TakesTheBytesBehindTheFirstMarkerFromWhereThePixelsEnd) {
  Bytes palette = testing::TestPalette();
  palette[0] = 0x0C;  // a marker inside the palette is palette
  // A 0Ch among the pixel codes (index 1) lies before `from` and is no marker.
  Bytes data = Join({{0x05, 0x0C, 0x00, 0x01, 0xC3}, testing::Marked(palette)});
  auto found = FindPalette(data, 2);
  ASSERT_TRUE(found.has_value());
  // Five code bytes occupy 0 to 4 and the marker 5, so the palette starts at 6. Comparing
  // addresses shows that the result is a view into `data`, not a copy.
  EXPECT_EQ(found->data(), data.data() + 6);
  EXPECT_EQ(Bytes(found->begin(), found->end()), palette);
}

// Each failing call differs from the good one in a single respect: one byte too few, no marker, or
// a start behind the marker.
TEST(FindPaletteTest, FindsNoneWithoutMarkerOrWholePalette) {
  Bytes whole = testing::Marked(testing::TestPalette());
  Bytes shortPalette(whole.begin(), whole.end() - 1);
  EXPECT_TRUE(FindPalette(whole, 0).has_value());
  EXPECT_FALSE(FindPalette(shortPalette, 0).has_value()) << "767 bytes after the marker";
  // 900 bytes would have room for a palette, so only the missing marker can be the reason.
  EXPECT_FALSE(FindPalette(Bytes(900, 0x01), 0).has_value()) << "no marker";
  // Whatever the palette holds, fewer than 768 bytes can follow a marker found from index 1 on.
  EXPECT_FALSE(FindPalette(whole, 1).has_value()) << "marker before the end of the pixels";
  EXPECT_FALSE(FindPalette(whole, whole.size()).has_value()) << "nothing behind the pixels";
}

TEST(ToDacValuesTest, ShiftsEachValueRightByTwoInRedGreenBlueOrder) {
  Bytes bytes(kPaletteBytes, 0x00);
  bytes[0] = 0xFF;
  bytes[1] = 0x03;
  bytes[2] = 0x04;
  // Green of register 200, to check the order well away from the start: 80h >> 2 is 32.
  bytes[3 * 200 + 1] = 0x80;
  bytes[kPaletteBytes - 1] = 0xFC;
  std::uint8_t dac[256][3];
  // Preset to a value no shifted byte can reach, as 63 is the highest, so the zeros expected below
  // must have been written.
  std::fill(&dac[0][0], &dac[0][0] + sizeof dac, 0xEE);
  ToDacValues(PaletteBytes(bytes.data(), kPaletteBytes), dac);
  EXPECT_EQ(dac[0][0], 63);
  // 3 >> 2 is 0 and 4 >> 2 is 1: the low two bits are cut, not rounded.
  EXPECT_EQ(dac[0][1], 0);
  EXPECT_EQ(dac[0][2], 1);
  EXPECT_EQ(dac[200][1], 32);
  EXPECT_EQ(dac[200][0], 0);
  EXPECT_EQ(dac[255][2], 63);
}

}  // namespace
}  // namespace pcxview
