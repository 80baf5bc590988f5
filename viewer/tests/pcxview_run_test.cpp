// The staged pcxview run headless: its report, exit code and end snapshot.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

#include "pcx_fixture.hpp"
#include "support/session_run.hpp"

namespace pcxview {
namespace {

namespace fs = std::filesystem;
using quimbo::testing::RunSession;
using quimbo::testing::SessionOptions;
using quimbo::testing::SessionResult;
using testing::Bytes;
using testing::Fill;
using testing::Join;
using testing::Marked;
using testing::PcxFile;

constexpr std::size_t kPixels = 320 * 200;

SessionResult RunViewer(std::vector<std::string> arguments, std::map<std::string, std::string> files = {}) {
  SessionOptions options;
  options.program = "pcxview";
  options.arguments = std::move(arguments);
  options.files = std::move(files);
  options.settings = std::nullopt;
  return RunSession(options);
}

// The one colour of the whole snapshot, or -1.
int ShownColour(const SessionResult& run) {
  auto picture = run.Snapshot("001-pcxview");
  // On an empty picture all_of yields true without reading pixels[0]; the size check below then
  // gives -1 before a pixel is used.
  bool single =
      std::all_of(picture.pixels.begin(), picture.pixels.end(), [&](std::uint8_t p) { return p == picture.pixels[0]; });
  return picture.pixels.size() == kPixels && single ? picture.pixels[0] : -1;
}

// One colour for the whole picture lets a test tell by that colour which of several files was
// opened.
std::string Plain(std::uint8_t colour) {
  return PcxFile(Join({Fill(colour, kPixels), Marked(testing::TestPalette())}));
}

// The PNG's 8-bit value of a palette byte after the shift into 6 bits.
int Widened(std::uint8_t byte) { return (byte >> 2) << 2 | (byte >> 2) >> 4; }

TEST(PcxViewRunTest, ShowsThePictureItsPaletteAndNothingElse) {
  Bytes palette = testing::TestPalette();
  // Colour 22h gets both ends and a middle value. FFh and 03h show that the two low bits are
  // dropped; 80h becomes 32 in 6 bits, which Widened turns into 32 * 4 + 2 = 130.
  palette[3 * 0x22 + 0] = 0xFF;
  palette[3 * 0x22 + 1] = 0x03;
  palette[3 * 0x22 + 2] = 0x80;
  // The codes before the first Fill give two pixels, C5h and 10h, so 2 + 323 + (kPixels - 325)
  // fills the picture exactly. The C3h stands right before the marker: a search that took it for a
  // run code would swallow 0Ch as its colour and miss the palette.
  Bytes codes = Join({{0xC1, 0xC5, 0xC0, 0x77, 0x10},
                      Fill(0x22, 323),
                      Fill(0x30, kPixels - 325),
                      {0x01, 0x02, 0xC3},
                      Marked(palette)});
  SessionResult run = RunViewer({"card"}, {{"card.pcx", PcxFile(codes)}});

  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.Snapshots(), std::vector<std::string>{"001-pcxview.png"});
  EXPECT_TRUE(run.Has("mode graphics")) << run.journal;
  auto shown = run.Snapshot("001-pcxview");
  ASSERT_EQ(shown.pixels.size(), kPixels);
  std::vector<std::uint8_t> expected(kPixels, 0x30);
  expected[0] = 0xC5;                                             // C1h C5h
  expected[1] = 0x10;                                             // C0h wrote nothing and took 77h
  // Pixels 2 to 324: a row has 320, so the last five lie in row two and show that runs carry on
  // across the row's end.
  std::fill(expected.begin() + 2, expected.begin() + 325, 0x22);  // into the second row
  EXPECT_EQ(shown.pixels, expected);
  EXPECT_EQ(shown.palette[0x22][0], 255) << "FFh becomes 63";
  EXPECT_EQ(shown.palette[0x22][1], 0) << "03h becomes 0";
  EXPECT_EQ(shown.palette[0x22][2], Widened(0x80));
  for (int i = 0; i < 256; ++i) {
    if (i == 0x22) continue;
    for (int c = 0; c < 3; ++c) {
      // ASSERT ends the test at the first wrong value instead of reporting up to 765 of them.
      ASSERT_EQ(shown.palette[i][c], Widened(palette[static_cast<std::size_t>(3 * i + c)])) << i << "," << c;
    }
  }
}

TEST(PcxViewRunTest, TakesTheFirstArgumentAsTypedWithPcxAppended) {
  // With the extension appended the name has 76 + 4 = 80 characters; cut to 79 it ends in ".PC"
  // and matches the file of colour 6, while the uncut name would show colour 7.
  std::string long76(76, 'a');
  // The near misses exist as well: if the viewer opened card.x without appending the extension,
  // colour 3 would appear instead of 4.
  std::map<std::string, std::string> files = {
      {"Pic.PCX", Plain(1)},  {"pic.PCX", Plain(2)},   {"card.x", Plain(3)},       {"card.x.pcx", Plain(4)},
      {"card.pcx", Plain(5)}, {"other.pcx", Plain(9)}, {long76 + ".pc", Plain(6)}, {long76 + ".pcx", Plain(7)},
  };
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int colour;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"letters unchanged", {"Pic"}, 1},
           {"letters unchanged, other case", {"pic"}, 2},
           {"a second extension", {"card.x"}, 4},
           {"later arguments ignored", {"card", "other"}, 5},
           {"words split inside one argument", {"card other"}, 5},
           {"the name cut to 79 characters", {long76}, 6},
       }) {
    SCOPED_TRACE(c.what);
    SessionResult run = RunViewer(c.arguments, files);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ShownColour(run), c.colour);
  }
}

TEST(PcxViewRunTest, FailuresReportOnStandardOutputExitWithTheNumberAndDrawNothing) {
  // The directory case needs a real directory, which the map of file contents does not provide.
  // The process id in its name keeps test processes that run at the same time apart.
  fs::path outside = fs::temp_directory_path() / ("pcxview-run-" + std::to_string(getpid()));
  fs::create_directories(outside / "folder.PCX");
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::map<std::string, std::string> files;
    int number;
  };
  // The first four cases fail at the open, the last two at reading the header: 127 bytes is one
  // short of it.
  for (const Case& c : std::initializer_list<Case>{
           {"missing file", {"missing"}, {}, 2},
           {"no argument names \".PCX\", no file", {}, {{".pcx", Plain(1)}, {".PCX", Plain(1)}}, 2},
           {"path not found", {"nodir\\pic"}, {}, 3},
           {"a directory is no picture", {(outside / "folder").string()}, {}, 5},
           {"empty file", {"empty"}, {{"empty.pcx", ""}}, 100},
           {"shorter than the header", {"short"}, {{"short.pcx", std::string(127, '\xC1')}}, 100},
       }) {
    SCOPED_TRACE(c.what);
    SessionResult run = RunViewer(c.arguments, c.files);
    // Room for three digits and the closing null, so 2 prints as 002. regex_match has to cover the
    // whole output, so extra text around the message fails too.
    char number[4];
    std::snprintf(number, sizeof number, "%03d", c.number);
    EXPECT_TRUE(std::regex_match(
        run.output, std::regex(std::string("Runtime error ") + number + " at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n")))
        << '"' << run.output << '"';
    EXPECT_EQ(run.exitCode, c.number);
    EXPECT_EQ(run.Snapshots(), std::vector<std::string>{"001-pcxview.txt"}) << "still in text mode";
    EXPECT_EQ(run.TextSnapshot("001-pcxview"), std::string(25, '\n')) << "nothing drawn";
    EXPECT_TRUE(run.Events("mode").empty()) << run.journal;
  }
  // The checks in the loop are EXPECTs, which do not leave the function, so failed cases still
  // reach this removal.
  fs::remove_all(outside);
}

}  // namespace
}  // namespace pcxview
