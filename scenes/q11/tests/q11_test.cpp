// The ending played headless: the staged program with its palette and pictures, read back through the
// journal and the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cp437.hpp"
#include "support/screen_checks.hpp"
#include "support/session_run.hpp"

namespace quimbo::testing {
namespace {

constexpr int kImageX = 108, kImageY = 2;
constexpr int kStripTop = 120, kStripBottom = 180;
constexpr int kCaptionY = 136;  // row 18

struct Caption {
  std::string text;  // UTF-8
  int count;         // rounds of three pictures
  int column;
};

// The captions as the player must see them, with the columns they stand at.
const std::vector<Caption> kCaptions = {
    {"So, das war's auch schon.", 3, 8},
    {"War es ein bisserl kurz?", 2, 8},
    {"Ich hatte einfach keine", 1, 8},
    {"Lust und keine Ideen", 1, 10},
    {"mehr für dieses Spiel.", 2, 9},
    {"Naja, jedenfalls", 1, 12},
    {"wurde es von", 1, 14},
    {"Dorek Hollbrecker", 2, 12},
    {"am 20. Februar 1994", 2, 10},
    {"fertiggestellt.", 2, 12},
    {"Ich bin ausserdem kein", 2, 9},
    {"Profi-Programmierer.", 1, 10},
    {"Und dieses Spiel ist", 2, 10},
    {"Freeware!", 2, 16},
    {"So,", 1, 18},
    {"und nun noch", 2, 14},
    {"n kleiner HINWEIS:", 2, 11},
    {"Diese Version is", 2, 12},
    {"total scheisse und...", 2, 10},
    {"ziemlich ausgedünnt!", 4, 10},
    {"Das ursprüngliche ", 2, 11},
    {"Spiel war viel besser !!!", 2, 8},
    {"Aber das läuft  ", 2, 12},
    {"so nicht mehr", 2, 14},
    {"DANKE, daß du", 2, 14},
    {"QUIMBO gespielt hast!!!", 3, 8},
    {"Tschüss!", 4, 16},
    {"ENDE", 2, 18},
};

// The ending's picture numbers in the order its random sequence draws them: k = r x 3 + 1, halves to even.
std::vector<int> PictureSequence(int count) {
  std::vector<int> pictures;
  std::uint32_t x = 327680;
  for (int i = 0; i < count; ++i) {
    x = (x * 16598013u + 12820163u) & 0xFFFFFF;
    pictures.push_back(static_cast<int>(std::nearbyint(static_cast<float>(x / 16777216.0) * 3.0 + 1)));
  }
  return pictures;
}

// The four pictures of "endegrh.spr" as the ending's table holds them, one per 11444-byte slot.
std::vector<SpriteImage> Pictures(const std::string& file) {
  std::vector<SpriteImage> images;
  for (int k = 1; k <= 4; ++k) images.push_back(ImageOfSpriteFile(file, 11444, k));
  return images;
}

// Which picture stands at (108, 2): 1 to 4, or 0 for none.
int PictureOnScreen(const Picture& screen, const std::vector<SpriteImage>& images) {
  for (std::size_t k = 0; k < images.size(); ++k) {
    if (ShowsImage(screen, images[k], {kImageX, kImageY})) return static_cast<int>(k) + 1;
  }
  return 0;
}

// True when the text stands at (x0, y0) as PrintAt leaves it: every cell the glyph in colour 15 on 0.
bool ShowsText(const Picture& screen, int x0, int y0, const std::string& utf8) {
  return ShowsCaption(screen, {x0, y0}, utf8, 15, 0);
}

// The caption in the strip: its index in kCaptions when it stands at its column and nothing else of
// the strip is drawn on, otherwise -1.
int CaptionOnScreen(const Picture& screen) {
  for (std::size_t i = 0; i < kCaptions.size(); ++i) {
    const Caption& caption = kCaptions[i];
    const int x0 = (caption.column - 1) * 8;
    if (!ShowsText(screen, x0, kCaptionY, caption.text)) continue;
    const int x1 = x0 + static_cast<int>(cp437::FromUtf8(caption.text).size()) * 8;
    bool clean = true;
    for (int y = kStripTop; y <= kStripBottom && clean; ++y) {
      for (int x = 0; x < 320 && clean; ++x) {
        const bool inCaption = y >= kCaptionY && y < kCaptionY + 8 && x >= x0 && x < x1;
        clean = inCaption || screen.At(x, y) == 0;
      }
    }
    if (clean) return static_cast<int>(i);
  }
  return -1;
}

bool Blank(const Picture& screen) { return BoxIsEmpty(screen, 0, 0, screen.width - 1, screen.height - 1); }

// The snapshot the ending wrote as it ended: NNN-Q11.png on the graphics screen.
std::string EndSnapshot(const SessionResult& run) { return run.EndSnapshot("Q11"); }

// One whole run, sampled every 0.1 s: every picture stays at least 0.27 s (five clock ticks), so each
// one is seen. A key comes long after the last caption. Shared by the tests that read it.
constexpr double kSampleStep = 0.1;
constexpr int kSamples = 700;
constexpr double kKeyTime = 75;

class EndingRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Events are taken in order: the key wait's snapshot comes after the samples, and holds once it has begun.
    std::string keys;
    for (int i = 0; i < kSamples; ++i) {
      char line[64];
      std::snprintf(line, sizeof line, "t=%.3f snap s%04d\n", 0.2 + i * kSampleStep, i);
      keys += line;
    }
    keys += "f=1 snap waiting\nt=" + std::to_string(kKeyTime) + " key Space\n";
    // The ending never looks at the settings file: the run has none.
    run_ = new SessionResult(RunSession({.program = "q11.con", .keys = keys, .settings = std::nullopt}));
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static SessionResult* run_;
};

SessionResult* EndingRun::run_ = nullptr;

TEST_F(EndingRun, CaptionsInTurnEachAtItsColumnUnderItsPictures) {
  const SessionResult& run = *run_;
  const std::vector<SpriteImage> images = Pictures(run.File("endegrh.spr"));

  // What the samples saw: runs of equal (caption, picture) states.
  struct Seen {
    int caption, picture;
  };
  std::vector<Seen> seen;
  int midPrint = 0;
  for (int i = 0; i < kSamples; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "s%04d", i);
    const Picture screen = run.Snapshot(name);
    if (0.2 + i * kSampleStep >= run.TimeOf("end")) break;
    const Seen now{CaptionOnScreen(screen), PictureOnScreen(screen, images)};
    // A sample may catch the strip while a caption is being printed; it shows no whole caption.
    if (now.caption < 0) {
      ++midPrint;
      continue;
    }
    ASSERT_GE(now.picture, 1) << name;
    if (seen.empty() || seen.back().caption != now.caption || seen.back().picture != now.picture) seen.push_back(now);
  }

  EXPECT_LE(midPrint, 2);

  // What the random sequence must show: a picture that follows itself under one caption stays as it is.
  const std::vector<int> sequence = PictureSequence(168);
  EXPECT_EQ(std::vector<int>(sequence.begin(), sequence.begin() + 9), (std::vector<int>{3, 3, 3, 2, 2, 3, 1, 3, 3}));
  std::vector<Seen> want;
  std::size_t next = 0;
  int total = 0;
  for (std::size_t c = 0; c < kCaptions.size(); ++c) {
    total += kCaptions[c].count;
    for (int i = 0; i < 3 * kCaptions[c].count; ++i, ++next) {
      const Seen s{static_cast<int>(c), sequence[next]};
      if (want.empty() || want.back().caption != s.caption || want.back().picture != s.picture) want.push_back(s);
    }
  }
  EXPECT_EQ(kCaptions.size(), 28u);
  EXPECT_EQ(total, 56);
  ASSERT_EQ(seen.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(seen[i].caption, want[i].caption) << i;
    EXPECT_EQ(seen[i].picture, want[i].picture) << i;
  }
}

TEST_F(EndingRun, TheLastCaptionStaysUntilAKeyThenTheScreenIsClearedInTextMode) {
  const SessionResult& run = *run_;
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(run.Events("fail").empty()) << run.journal;
  const Picture waiting = run.Snapshot("waiting");
  EXPECT_EQ(CaptionOnScreen(waiting), 27);
  EXPECT_EQ(PictureOnScreen(waiting, Pictures(run.File("endegrh.spr"))), PictureSequence(168).back());
  EXPECT_GE(run.TimeOf("end"), kKeyTime);
  const std::vector<std::string> events = run.Events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], "mode text");
  EXPECT_EQ(events.back(), "end 0");
  EXPECT_TRUE(Blank(run.Snapshot(EndSnapshot(run))));
  // No sound, no outside command, no hand-over, and no settings file made.
  EXPECT_TRUE(run.Events("run ").empty());
  EXPECT_TRUE(run.Events("tone ").empty());
  EXPECT_TRUE(run.Events("handover ").empty());
  EXPECT_EQ(run.File("quimbo.cfg"), "");
}

// 168 waits of 0.3 s: the clock moves in ticks of about 0.055 s, so each wait ends on the sixth tick
// after its start, 0.275 to 0.33 s later. A key typed ahead ends the program as soon as it asks.
TEST(Ending, PicturesTakeTheirWaits) {
  SessionResult run = RunSession({.program = "q11.con", .keys = "t=1 key Space\n", .settings = std::nullopt});
  EXPECT_EQ(run.Events().back(), "end 0");
  const double seconds = run.TimeOf("end") - run.TimeOf("start");
  EXPECT_GE(seconds, 168 * 0.3);
  EXPECT_LE(seconds, 168 * 6 * 65536 / 1193180.0 + 0.2);
}

// The start: three centred lines, standing only while the palette is read, then the cleared screen.
TEST(Ending, ThreeLinesWhileThePaletteIsReadThenTheFirstCaption) {
  SessionResult run = RunSession(
      {.program = "q11.con", .keys = "t=0.05 snap lines\nt=0.2 snap first\nt=0.2 quit\n", .settings = std::nullopt});
  const Picture lines = run.Snapshot("lines");
  EXPECT_TRUE(ShowsText(lines, 88, 48, "Und Quimbo ging"));         // row 7, column 12
  EXPECT_TRUE(ShowsText(lines, 88, 64, "wieder nach Hause"));       // row 9, column 12
  EXPECT_TRUE(ShowsText(lines, 64, 80, "und alles war schön..."));  // row 11, column 9
  const long ink = std::count(lines.pixels.begin(), lines.pixels.end(), 15);
  EXPECT_EQ(ink, std::count_if(lines.pixels.begin(), lines.pixels.end(), [](int p) { return p != 0; }));

  const Picture first = run.Snapshot("first");
  EXPECT_EQ(CaptionOnScreen(first), 0);
  EXPECT_EQ(PictureOnScreen(first, Pictures(run.File("endegrh.spr"))), 3);
  for (int y = 48; y < 88; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (x < kImageX || x > 211 || y > 111) {
        ASSERT_EQ(first.At(x, y), 0) << x << "," << y;
      }
    }
  }
}

// Palette registers in 8 bits as a snapshot holds them.
std::array<int, 3> Rgb8(int r, int g, int b) {
  auto spread = [](int v) { return v << 2 | v >> 4; };
  return {spread(r), spread(g), spread(b)};
}

std::array<int, 3> Register(const Picture& screen, int index) {
  return {screen.palette[index][0], screen.palette[index][1], screen.palette[index][2]};
}

// A run of the ending with one of its files replaced, or left out (nullopt).
SessionResult RunWithFile(const std::string& name, const std::optional<std::string>& bytes, const std::string& keys) {
  SessionOptions options{.program = "q11.con", .keys = keys, .settings = std::nullopt};
  if (bytes) {
    options.files[name] = *bytes;
  } else {
    options.leaveOut = {name};
  }
  return RunSession(options);
}

// The run ended with the failure report of `message`, standing on the graphics screen.
void ExpectReport(const SessionResult& run, const std::string& message) {
  EXPECT_EQ(run.exitCode, 0);
  const std::vector<std::string> fails = run.Events("fail ");
  ASSERT_EQ(fails.size(), 1u) << run.journal;
  EXPECT_TRUE(fails[0].starts_with("fail \"" + message + "\" Q11 ")) << fails[0];
  const std::string last = EndSnapshot(run);
  ASSERT_FALSE(last.empty());
  EXPECT_FALSE(Blank(run.Snapshot(last)));
  EXPECT_EQ(run.Events().back(), "end 0");
}

TEST(EndingPalette, LinesReadAsItemsWithTheirFieldPositions) {
  struct Case {
    std::string name;
    std::optional<std::string> pal;                    // nullopt: no file
    std::string failure;                               // or "" when it runs on
    std::map<int, std::array<int, 3>> registers = {};  // 6-bit values after the read
  };
  const std::vector<Case> cases = {
      {"missing", std::nullopt, "File not found"},
      {"empty", "", "Input past end of file"},
      {"a field above 63", "001 10 20 30\r\n002 00 64 00\r\n", "Illegal function call"},
      {"fields", "001 10 20 30\r\n002 63 00 01\r\n", "", {{1, {10, 20, 30}}, {2, {63, 0, 1}}, {3, {0, 42, 42}}}},
      {"only a register number", "005\r\n", "", {{5, {0, 0, 0}}, {4, {42, 0, 0}}}},
      {"an empty last line", "000 10 20 30\r\n001 01 02 03\r\n\r\n", "", {{0, {0, 0, 0}}, {1, {1, 2, 3}}}},
      {"no line end at the end", "007 01 02 03", "", {{7, {1, 2, 3}}}},
      {"a later line wins", "009 01 01 01\r\n009 02 03 04\r\n", "", {{9, {2, 3, 4}}}},
      {"low 8 bits of the register", "261 01 02 03\r\n", "", {{5, {1, 2, 3}}}},
      // Blanks before the item are skipped, so the fields shift: "7 01 02 03" reads red from " 0".
      {"leading blanks", "  7 01 02 03\r\n", "", {{7, {0, 0, 0}}}},
      {"register with trailing blanks", "7   01 02 03\r\n", "", {{7, {1, 2, 3}}}},
      {"a comma ends the item", "003 10 20 30,004 01 02 03\r\n", "", {{3, {10, 20, 30}}, {4, {1, 2, 3}}}},
      {"one-digit fields", "012  1  2  3\r\n", "", {{12, {1, 2, 3}}}},
      {"red -1 leaves the register", "001 -1 00 00\r\n", "", {{1, {0, 0, 42}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SessionResult run = RunWithFile("vga.pal", c.pal, "t=0.2 snap read\nt=0.2 quit\n");
    if (!c.failure.empty()) {
      ExpectReport(run, c.failure);
      continue;
    }
    const std::vector<std::string> fails = run.Events("fail ");
    ASSERT_TRUE(fails.empty()) << fails[0];
    const Picture read = run.Snapshot("read");
    for (const auto& [index, rgb] : c.registers) {
      EXPECT_EQ(Register(read, index), Rgb8(rgb[0], rgb[1], rgb[2])) << "register " << index;
    }
    EXPECT_EQ(CaptionOnScreen(read), 0);
  }
}

TEST(EndingPictures, MissingOrShortFileEndsWithTheReportOnTheGraphicsScreen) {
  struct Case {
    std::string name;
    std::optional<std::string> spr;
    std::string failure;
  };
  const std::string header = std::string("\xFD\0\0\0\0", 5);
  const std::vector<Case> cases = {
      {"missing", std::nullopt, "File not found"},
      {"shorter than its header", header + "\x10", "Bad file mode"},
      {"shorter than it announces", header + std::string("\x10\x00\x38\x00", 4), "Bad file mode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectReport(RunWithFile("endegrh.spr", c.spr, "t=5 quit\n"), c.failure);
  }
}

// The staged pictures: each in its slot and on the screen above the captions, all of one size so that
// each covers the one before wholly, and the captions white on black in the ending's palette.
TEST(EndingPictures, FitTheirSlotsAndCoverOneAnother) {
  SessionResult run =
      RunSession({.program = "q11.con", .keys = "t=0.2 snap first\nt=0.2 quit\n", .settings = std::nullopt});
  const std::string file = run.File("endegrh.spr");
  ASSERT_EQ(file.size(), 7u + 4u * 11444u);
  const std::vector<SpriteImage> images = Pictures(file);
  for (const SpriteImage& image : images) {
    EXPECT_LE(4 + image.width * image.height, 11444);
    EXPECT_LE(image.width, 212);
    EXPECT_LE(kImageY + image.height, kStripTop);
    EXPECT_EQ(image.width, images[0].width);
    EXPECT_EQ(image.height, images[0].height);
    // A picture, not a block: several colours, and different from the others.
    std::vector<std::uint8_t> colours = image.pixels;
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 8);
  }
  for (std::size_t a = 0; a < images.size(); ++a) {
    for (std::size_t b = a + 1; b < images.size(); ++b) EXPECT_NE(images[a].pixels, images[b].pixels);
  }
  const Picture first = run.Snapshot("first");
  EXPECT_EQ(Register(first, 0), Rgb8(0, 0, 0));
  EXPECT_EQ(Register(first, 15), Rgb8(63, 63, 63));
}

}  // namespace
}  // namespace quimbo::testing
