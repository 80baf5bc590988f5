// ShowPcx and PcxViewMain on a headless virtual PC of this process: what reaches the display, what a
// failure leaves untouched, and buffers that run out of memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <regex>

#include "buffer_faults.hpp"
#include "headless_pc.hpp"
#include "pc/palette.hpp"
#include "pc/session.hpp"
#include "pcx_decode.hpp"
#include "pcx_fixture.hpp"
#include "pcx_view_main.hpp"
#include "runtime_error.hpp"
#include "show_pcx.hpp"

namespace pcxview {
namespace {

using testing::Bytes;
using testing::Fill;
using testing::Join;
using testing::Marked;
using testing::PcxFile;
using testing::TestPalette;
using testing::WriteFile;

// 64000 pixels as single bytes, so that the data behind the header is larger than 38000 bytes.
Bytes LiteralPixels() {
  Bytes pixels(kPictureBytes);
  // The values stay below C0h, so each byte is its own code for one pixel. The same bytes
  // therefore serve as file data and as the expected frame.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 % 0xC0);
  return pixels;
}

// Gives each test an empty directory, a new headless PC and allocation faults switched off. A test
// that loops over cases starts another PC per case and must store it in pc, because Display() and
// the palette checks read through that pointer.
class ShowPcxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::FailAllocation(0);
    testing::FreshDirectory(::testing::UnitTest::GetInstance()->current_test_info()->name());
    pc = &testing::StartHeadlessPc();
  }
  // A fault that was armed but not reached would otherwise stay set after the test and could hit
  // an allocation outside it.
  void TearDown() override { testing::FailAllocation(0); }

  const vpc::Display& Display() const { return pc->display; }
  bool HasDefaultPalette() const {
    return std::memcmp(Display().palette, vpc::kDefaultPalette, sizeof Display().palette) == 0;
  }
  bool HasTestPalette() const {
    // The display holds 6-bit values, so the file's bytes are compared after the shift: colour 100
    // is (100, 155, 188) in the file and (25, 38, 47) on the display.
    Bytes palette = TestPalette();
    for (int i = 0; i < 256; ++i) {
      for (int c = 0; c < 3; ++c) {
        if (Display().palette[i][c] != palette[static_cast<std::size_t>(i * 3 + c)] >> 2) return false;
      }
    }
    return true;
  }
  // Returns the error's number, or 0 when ShowPcx returns normally. Other exceptions pass through
  // and fail the test.
  int ShowAndCatch(const std::string& name) {
    try {
      ShowPcx(name);
    } catch (const RuntimeError& error) {
      return error.number;
    }
    return 0;
  }

  vpc::Machine* pc = nullptr;
};

TEST_F(ShowPcxTest, ShowsThePictureInGraphicsModeWithItsOwnPalette) {
  // Top row colour 9 but for one C5h pixel at its end; the rest of the picture colour 4. Bytes after
  // the pixels lie before the marker.
  WriteFile(
      "card.PCX",
      PcxFile(Join({Fill(9, 319), {0xC1, 0xC5}, Fill(4, kPictureBytes - 320), {0x00, 0xC1}, Marked(TestPalette())})));
  // No pixel of the picture has the value 55h, so a part of the frame that ShowPcx left unwritten
  // would differ from the values checked below.
  std::memset(pc->display.frame, 0x55, sizeof pc->display.frame);
  ASSERT_EQ(ShowAndCatch("card.PCX"), 0);
  EXPECT_EQ(Display().mode.load(), vpc::Mode::Graphics);
  EXPECT_EQ(Display().frame[0], 9);
  EXPECT_EQ(Display().frame[318], 9);
  // C5h is in the range of run codes, so the file has to store this pixel as a run of one, C1h
  // C5h.
  EXPECT_EQ(Display().frame[319], 0xC5);
  EXPECT_EQ(Display().frame[320], 4);
  EXPECT_EQ(Display().frame[kPictureBytes - 1], 4);
  EXPECT_TRUE(HasTestPalette());
}

TEST_F(ShowPcxTest, DataBeyondTheBufferSizeIsReadIntoABufferOfItsSize) {
  // 64000 codes and 769 bytes of marker and palette make 64769 bytes: beyond 38000, yet still
  // within a 16-bit count, unlike the next test's data.
  Bytes pixels = LiteralPixels();
  WriteFile("big.PCX", PcxFile(Join({pixels, Marked(TestPalette())})));
  ASSERT_EQ(ShowAndCatch("big.PCX"), 0);
  EXPECT_EQ(Bytes(Display().frame, Display().frame + kPictureBytes), pixels);
  EXPECT_TRUE(HasTestPalette());
}

// A photo-like picture, as an image editor writes it: every colour index of C0h or more takes two bytes, so
// the data behind the header is longer than a 16-bit count can say.
TEST_F(ShowPcxTest, DataOfAnyLengthIsReadWhole) {
  Bytes pixels(kPictureBytes), codes;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // 37 is odd, so 256 pixels in a row take every value once, and 64 of those need two bytes. The
    // 250 such rounds add 250 * 64 = 16000 bytes, which makes 80000 bytes of codes.
    pixels[i] = static_cast<std::uint8_t>(i * 37 % 256);
    if (pixels[i] >= 0xC0) codes.push_back(0xC1);
    codes.push_back(pixels[i]);
  }
  ASSERT_GT(codes.size(), 65535u);
  WriteFile("photo.PCX", PcxFile(Join({codes, Marked(TestPalette())})));
  ASSERT_EQ(ShowAndCatch("photo.PCX"), 0);
  EXPECT_EQ(Bytes(Display().frame, Display().frame + kPictureBytes), pixels);
  EXPECT_TRUE(HasTestPalette());
}

TEST_F(ShowPcxTest, ShortDataShowsWhatThereIsWithTheDefaultPalette) {
  struct Case {
    const char* what;
    Bytes data;
    std::size_t pixels;  // pixels of colour 6 from the start; the rest is colour 0
  };
  Bytes palette = TestPalette();
  // The last three cases sit on an edge. C9h without a colour byte must add no pixel to the 100
  // before it. The 800 bytes of 01h would be long enough for marker and palette, so it is the
  // marker alone that is lacking. The cut palette is one byte short.
  for (const Case& c : std::initializer_list<Case>{
           {"no data behind the header", {}, 0},
           {"data ends before the picture is full", Fill(6, 1000), 1000},
           {"data ends inside a run", Join({Fill(6, 100), {0xC9}}), 100},
           {"no marker behind the pixels", Join({Fill(6, kPictureBytes), Bytes(800, 0x01)}), kPictureBytes},
           {"767 bytes behind the marker",
            Join({Fill(6, kPictureBytes), Marked(Bytes(palette.begin(), palette.end() - 1))}), kPictureBytes},
       }) {
    SCOPED_TRACE(c.what);
    // A new PC per case, so that the mode and frame set by the case before cannot pass for this
    // one's result.
    pc = &testing::StartHeadlessPc();
    pc->display.palette[7][1] = 9;  // left by an earlier program: the mode switch loads the default
    WriteFile("short.PCX", PcxFile(c.data));
    ASSERT_EQ(ShowAndCatch("short.PCX"), 0);
    EXPECT_EQ(Display().mode.load(), vpc::Mode::Graphics);
    // Counts the unbroken colour 6 from the start; the check after it wants 0 in all the remaining
    // pixels, so a stray pixel further on is caught as well.
    std::size_t colour6 = 0;
    while (colour6 < kPictureBytes && Display().frame[colour6] == 6) ++colour6;
    EXPECT_EQ(colour6, c.pixels);
    EXPECT_EQ(std::count(Display().frame + colour6, Display().frame + kPictureBytes, 0),
              static_cast<std::ptrdiff_t>(kPictureBytes - colour6));
    EXPECT_TRUE(HasDefaultPalette());
  }
}

TEST_F(ShowPcxTest, EveryFailureLeavesTheDisplayAsItWas) {
  WriteFile("good.PCX", PcxFile(Join({Fill(3, kPictureBytes), Marked(TestPalette())})));
  WriteFile("big.PCX", PcxFile(LiteralPixels()));
  WriteFile("short.PCX", std::string(127, '\0'));
  struct Case {
    const char* what;
    const char* name;
    int failAllocation;
    int error;
  };
  // failAllocation counts from 1, and 0 means no fault. The missing file with fault 1 must report
  // the memory, not error 2, which pins the order of buffer and open. Allocation 2 depends on the
  // file: big.PCX needs a larger data buffer, while good.PCX, with 2032 bytes of codes and 769 of
  // palette, goes straight on to the picture buffer.
  for (const Case& c : std::initializer_list<Case>{
           {"missing file", "missing.PCX", 0, 2},
           {"short file", "short.PCX", 0, 100},
           {"no memory for the data buffer, which comes before the open", "missing.PCX", 1, kNoMemory},
           {"no memory for a data buffer of the file's size", "big.PCX", 2, kNoMemory},
           {"no memory for the picture buffer", "good.PCX", 2, kNoMemory},
       }) {
    SCOPED_TRACE(c.what);
    pc = &testing::StartHeadlessPc();
    // Marks the frame and one palette entry, since a blank display could not show whether a
    // failing ShowPcx had cleared it or loaded the default palette.
    std::memset(pc->display.frame, 0x55, sizeof pc->display.frame);
    pc->display.palette[7][1] = 9;
    testing::FailAllocation(c.failAllocation);
    EXPECT_EQ(ShowAndCatch(c.name), c.error);
    EXPECT_EQ(Display().mode.load(), vpc::Mode::StartupText);
    EXPECT_EQ(std::count(Display().frame, Display().frame + kPictureBytes, 0x55),
              static_cast<std::ptrdiff_t>(kPictureBytes));
    EXPECT_EQ(Display().palette[7][1], 9);
  }
}

TEST_F(ShowPcxTest, FailingStepsReportTheirOwnAddresses) {
  // Sets the fault anew on each call, 0 included, so that a fault meant for one step does not
  // carry over into the next call.
  auto addressOf = [](const std::string& name, int failAllocation) {
    testing::FailAllocation(failAllocation);
    try {
      ShowPcx(name);
    } catch (const RuntimeError& error) {
      return error.address;
    }
    return std::string("none");
  };
  // An empty file opens without error and fails at the header, so its address belongs to the read
  // and not to the open.
  WriteFile("short.PCX", "");
  WriteFile("good.PCX", PcxFile(Fill(1, kPictureBytes)));
  std::string open = addressOf("missing.PCX", 0);
  std::string read = addressOf("short.PCX", 0);
  std::string dataBuffer = addressOf("good.PCX", 1);
  std::string pictureBuffer = addressOf("good.PCX", 2);
  EXPECT_NE(open, read);
  EXPECT_NE(dataBuffer, pictureBuffer);
  EXPECT_NE(open, dataBuffer);
  EXPECT_EQ(open, addressOf("missing.PCX", 0)) << "one step, one address";
}

TEST_F(ShowPcxTest, ViewerAppendsTheExtensionAndKeepsThePictureOnTheDisplay) {
  WriteFile("card.x.PCX", PcxFile(Join({Fill(8, kPictureBytes), Marked(TestPalette())})));
  // The dot in card.x must not count as an extension already given, and the extra argument names
  // no existing file, so using it would make the run fail.
  char program[] = "/some/where/pcxview", argument[] = "card.x", extra[] = "missing";
  char* argv[] = {program, argument, extra, nullptr};
  EXPECT_EQ(PcxViewMain(3, argv), 0);
  EXPECT_EQ(vpc::Pc().display.mode.load(), vpc::Mode::Graphics);
  EXPECT_EQ(vpc::Pc().display.frame[12345], 8);
  EXPECT_TRUE(vpc::Pc().display.keepPicture.load());
}

TEST_F(ShowPcxTest, ViewerReportsNoMemoryAndExitsWithItsNumber) {
  WriteFile("good.PCX", PcxFile(Fill(1, kPictureBytes)));
  char program[] = "pcxview", argument[] = "good";
  char* argv[] = {program, argument, nullptr};
  // The second allocation is the picture buffer, as the short codes of good.PCX fit the first data
  // buffer. The file is valid, so the failure can come from memory alone.
  testing::FailAllocation(2);
  ::testing::internal::CaptureStdout();
  // PcxViewMain has to turn the error into a message and an exit code itself; an exception that
  // escaped here would fail the test. Output is captured around this call only.
  int exitCode = PcxViewMain(2, argv);
  std::string output = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(exitCode, 203);
  EXPECT_TRUE(std::regex_match(output, std::regex("Runtime error 203 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n"))) << output;
  EXPECT_EQ(vpc::Pc().display.mode.load(), vpc::Mode::StartupText);
  // After a failure the display must not be marked to keep a picture, as none was drawn.
  EXPECT_FALSE(vpc::Pc().display.keepPicture.load());
}

}  // namespace
}  // namespace pcxview
