/*
 * Checks sprite sheets from source text to .spr bytes. ParseSprites turns the text into a sheet of
 * images, and EncodeSpr lays them out in slots of one fixed size behind a 7-byte header. The tests
 * compare small files byte for byte, probe the largest length the header can hold, and check that
 * refused sources name the file, line and reason.
 */
#include <gtest/gtest.h>

#include <string>

#include "source_text.hpp"
#include "sprite.hpp"

namespace {

using datatools::Bytes;

TEST(Sprites, EncodeHeaderImagesAndPaddedSlots) {
  // Outside an image '#' opens a comment or names a colour; inside one it is a pixel, even at the
  // start of a row. Indentation before a row is not part of it.
  const auto sheet = datatools::ParseSprites("two.txt",
                                             "# two images, the last slot padded too\n"
                                             "slot 12\n"
                                             "colour . = 0\n"
                                             "colour # = 0xC8\r\n"  // CR LF line ends read the same
                                             "colour o = 7\n"
                                             "\n"
                                             "image a\n"
                                             "  #.\n"
                                             "  o#\n"
                                             "end\n"
                                             "image\n"
                                             "o\n"
                                             "#\n"
                                             ".\n"
                                             "end\n");
  // Words are low byte first. A slot holds the width in bits (8 per pixel), the height, the pixels
  // row by row, then zeros up to the slot size.
  const Bytes expected = {
      0xFD, 0, 0, 0, 0,    24,   0,                    // marker, load address, length 2 x 12
      16,   0, 2, 0, 0xC8, 0,    7, 0xC8, 0, 0, 0, 0,  // 2 x 2: width 16 bits, height 2, padding
      8,    0, 3, 0, 7,    0xC8, 0, 0,    0, 0, 0, 0,  // 1 x 3
  };
  EXPECT_EQ(datatools::EncodeSpr(sheet), expected);
  EXPECT_EQ(sheet.images[0].name, "a");
}

TEST(Sprites, ImageFillingItsSlotExactlyAndLengthAtTheLimit) {
  // 3 slots of 21845 bytes make 65535, the most the length word holds.
  std::string source = "slot 21845\ncolour x = 1\n";
  for (int i = 0; i < 3; ++i) source += "image\nx\nend\n";
  const Bytes spr = datatools::EncodeSpr(datatools::ParseSprites("big.txt", source));
  ASSERT_EQ(spr.size(), 7u + 65535u);
  // Bytes 5 and 6 are the length word, here 0xFFFF. One more byte of slots would not fit in it.
  EXPECT_EQ(spr[5], 0xFF);
  EXPECT_EQ(spr[6], 0xFF);

  // Four bytes of size and 2 x 2 pixels make exactly 8, so no padding follows.
  const Bytes full =
      datatools::EncodeSpr(datatools::ParseSprites("full.txt", "slot 8\ncolour x = 9\nimage\nxx\nxx\nend\n"));
  EXPECT_EQ(full, (Bytes{0xFD, 0, 0, 0, 0, 8, 0, 16, 0, 2, 0, 9, 9, 9, 9}));
}

TEST(Sprites, RejectBadSourcesNamingTheLine) {
  const std::string head = "slot 16\ncolour . = 0\ncolour # = 15\n";  // lines 1-3
  struct Case {
    std::string source;
    int line;
    std::string message;
  } cases[] = {
      {head + "image\n##\n#\n##\nend\n", 6, "row is 1 pixels wide, the rows above 2"},  // ragged
      {head + "image\n#x\nend\n", 5, "'x' has no colour"},
      {head + "image\n# #\nend\n", 5, "' ' has no colour"},
      {head + "image\n####\n####\n####\n####\nend\n", 9, "needs 20 bytes, more than its slot of 16"},
      {head + "image\n#\n", 5, "has no 'end'"},
      {head + "image\nend\n", 5, "is empty"},
      {head + "image\n#\n\n#\nend\n", 6, "blank row"},
      {head + "colour # = 3\n", 4, "already set on line 3"},
      {head + "colour x = 256\n", 4, "outside 0..255"},
      {head + "slot 20\n", 4, "slot size given twice"},
      {head + "frame\n", 4, "unknown statement 'frame'"},
      {"colour # = 1\nimage\n#\nend\n", 2, "'slot <bytes>' must come before"},
      {head, 3, "no images"},
      {"slot 40000\ncolour x = 1\nimage\nx\nend\nimage\nx\nend\n", 8, "more than a .spr file holds"},
  };
  for (const Case& c : cases) {
    try {
      datatools::ParseSprites("s.txt", c.source);
      ADD_FAILURE() << "accepted:\n" << c.source;
    } catch (const datatools::SourceError& e) {
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // rfind with position 0 matches only at the start, so the message must begin with file name
      // and line.
      EXPECT_EQ(std::string(e.what()).rfind("s.txt:" + std::to_string(c.line) + ": ", 0), 0u) << e.what();
    }
  }
}

}  // namespace
