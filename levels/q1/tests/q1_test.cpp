// Level 1 played headless: key scripts in, journal and snapshots out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "support/bad_files.hpp"
#include "support/key_script.hpp"
#include "support/random_play.hpp"
#include "support/screen_checks.hpp"
#include "support/session_run.hpp"

namespace quimbo::testing {
namespace {

// The programs this level hands over to; stand-ins record that they were reached.
const std::string kStandIn = "#!/bin/sh\nexit 0\n";

SessionOptions Level1Options(const std::string& keys) {
  return {.program = "q1.con",
          .keys = keys,
          .settings = "n\r\nq9\r\n",
          .limitSeconds = 120,
          .files = {{"q2.con", kStandIn}, {"ende.con", kStandIn}}};
}

SessionResult PlayLevel1(const std::string& keys) { return RunSession(Level1Options(keys)); }

// Two key scripts as one, each event in frame order (a script's events are taken in file order).
std::string Merge(const std::string& a, const std::string& b) {
  std::vector<std::pair<int, std::string>> lines;
  std::istringstream all(a + b);
  for (std::string line; std::getline(all, line);) lines.emplace_back(std::stoi(line.substr(2)), line + "\n");
  std::stable_sort(lines.begin(), lines.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
  std::string merged;
  for (const auto& [frame, line] : lines) merged += line;
  return merged;
}

// The way through: walk right for 17 frames (9 columns each) to column 153, within reach of the funnel,
// stop, knock the funnel down, try once more for nothing, and walk on past column 270.
const std::string kWalkthrough =
    "f=5 down rshift\n"
    "f=22 up rshift\n"
    "f=24 key Enter\n"
    "f=26 key Enter\n"
    "f=28 down rshift\n";  // frame 41 brings the figure to 279, frame 42 hands over

std::vector<std::string> Repeat(const std::vector<std::string>& tones, int times) {
  std::vector<std::string> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), tones.begin(), tones.end());
  return all;
}

const std::vector<std::string> kActionTones = Repeat({"tone 8000 3"}, 2);

std::vector<std::string> ExplosionTones() {
  std::vector<std::string> tones;
  for (int f = 500; f >= 100; f -= 10) {
    tones.push_back("tone " + std::to_string(f) + " 1");
    tones.push_back("tone 200 1");
  }
  return tones;
}

std::vector<std::string> DropTones() {
  std::vector<std::string> tones = Repeat({"tone 5000 1"}, 37);
  for (const char* t : {"tone 8000 3", "tone 8000 3", "tone 600 33", "tone 600 33", "tone 900 66", "tone 700 66",
                        "tone 600 16", "tone 1200 66", "tone 600 16", "tone 1200 66"}) {
    tones.push_back(t);
  }
  return tones;
}

template <typename... Lists>
std::vector<std::string> Concat(const Lists&... lists) {
  std::vector<std::string> all;
  (all.insert(all.end(), lists.begin(), lists.end()), ...);
  return all;
}

// Whether the one image of a sprite file stands on the screen with its corner at (x, y).
::testing::AssertionResult ImageAt(const Picture& screen, int x, int y, const std::string& sprite) {
  return ShowsImage(screen, ImageOfSpriteFile(sprite, 1604, 1), {x, y});
}

// The figure standing or walking with its corner at column x: the two halves of images `upper` and `lower`.
bool FigureAt(const SessionResult& run, const Picture& screen, int x, int upper, int lower) {
  return ImageAt(screen, x, 104, run.File("quimbo" + std::to_string(upper) + ".spr")) &&
         ImageAt(screen, x, 144, run.File("quimbo" + std::to_string(lower) + ".spr"));
}

TEST(Level1, WalkthroughDropsTheFunnelAndHandsOverToLevel2) {
  SessionResult run = PlayLevel1(Merge(kWalkthrough, "f=24 snap before-drop\nf=25 snap after-drop\n"));
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"q2.con\""}) << run.journal;
  EXPECT_EQ(run.File("quimbo.cfg"), "n\r\nq1\r\n");
  // Knocking it down, the funnel's fall, the monster's tune, both explosions; then the second punch alone.
  EXPECT_EQ(run.Events("tone"), Concat(kActionTones, DropTones(), ExplosionTones(), ExplosionTones(), kActionTones));

  Picture before = run.Snapshot("before-drop");
  EXPECT_TRUE(FigureAt(run, before, 153, 0, 1));
  EXPECT_TRUE(ImageAt(before, 205, 104, run.File("trichter.spr")));
  EXPECT_TRUE(ImageAt(before, 250, 144, run.File("monster.spr")));
  Picture after = run.Snapshot("after-drop");
  EXPECT_TRUE(FigureAt(run, after, 153, 0, 1));
  EXPECT_TRUE(BoxIsEmpty(after, 200, 64, 319, 183));  // funnel and monster are gone, and left nothing behind

  // The way through keeps working a little earlier or later; and without stopping, Enter at 162 (the
  // last frame before the funnel's column) still knocks it down in time.
  for (const std::string& keys : {ShiftFrames(kWalkthrough, -3), ShiftFrames(kWalkthrough, 3),
                                  std::string("f=1 down rshift\nf=19 key Enter\n")}) {
    SessionResult other = PlayLevel1(keys);
    EXPECT_EQ(other.Events("handover"), std::vector<std::string>{"handover \"q2.con\""}) << keys;
    EXPECT_EQ(other.Events("tone 5000").size(), 37u) << keys;
  }
}

TEST(Level1, WalkingIntoTheFunnelsColumnExplodesAndWaitsForAKey) {
  // Walking on from the start, frame 19 brings the figure to 171: frame 20 sets the funnel off.
  struct Case {
    const char* keys;
    const char* what;
  };
  for (Case c : {Case{"f=1 down rshift\nf=20 snap last-frame\nf=25 key a\n", "a key after the explosions"},
                 Case{"f=1 down rshift\nf=20 snap last-frame\nf=20 key a\nf=20 key b\n", "a key typed ahead"}}) {
    SessionResult run = PlayLevel1(c.keys);
    EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"Ende.con\""}) << c.what;
    EXPECT_EQ(run.Events("tone"), Concat(ExplosionTones(), ExplosionTones(), ExplosionTones())) << c.what;
    EXPECT_TRUE(FigureAt(run, run.Snapshot("last-frame"), 171, 0, 1)) << c.what;
    // The explosions have wiped the funnel and both halves of the figure.
    EXPECT_TRUE(BoxIsEmpty(run.Snapshot("001-Q1"), 171, 104, 210, 183)) << c.what;
    EXPECT_TRUE(BoxIsEmpty(run.Snapshot("001-Q1"), 205, 104, 244, 143)) << c.what;
  }
  // Without a key the explosions end in a wait that nothing else ends.
  SessionOptions options = Level1Options("f=1 down rshift\n");
  options.limitSeconds = 30;
  SessionResult waiting = RunSession(options);
  EXPECT_TRUE(waiting.Events("handover").empty());
  EXPECT_EQ(waiting.Events("tone").size(), 3 * 82u);
}

TEST(Level1, EscapeActsAtTheTopOfTheNextFrame) {
  struct Case {
    std::string keys;
    int escapeFrame;
    std::vector<std::string> tones;
    const char* what;
  };
  const std::string afterDrop = "f=5 down rshift\nf=22 up rshift\nf=24 key Enter\nf=28 down rshift\n";
  const std::vector<std::string> dropped = Concat(kActionTones, DropTones(), ExplosionTones(), ExplosionTones());
  for (const Case& c : {Case{"f=5 key Esc\n", 5, {}, "standing"},
                        Case{"f=1 down rshift\nf=19 key Esc\n", 19, {}, "above 165 while the funnel hangs"},
                        Case{afterDrop + "f=41 key Esc\n", 41, dropped, "above 270"},
                        Case{"f=3 key Up\nf=4 key F1\nf=6 key Esc\n", 6, {}, "after cursor and function keys"}}) {
    SessionResult run = PlayLevel1(c.keys + "f=" + std::to_string(c.escapeFrame + 1) + " snap never\n");
    EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"Ende.con\""}) << c.what;
    auto snaps = run.Snapshots();
    EXPECT_EQ(std::find(snaps.begin(), snaps.end(), "never.png"), snaps.end()) << c.what;  // no key read after
    EXPECT_EQ(run.Events("tone"), c.tones) << c.what;                                      // no explosion of the figure
  }
}

TEST(Level1, ShiftKeysWalkAndTurn) {
  struct Case {
    const char* keys;
    int x, upper, lower;
    const char* what;
  };
  for (Case c : {
           Case{"f=6 snap s\n", 0, 0, 1, "standing at the start"},
           // Walking right, the frame ends with the left Shift's test: the figure stands.
           Case{"f=1 down rshift\nf=6 snap s\n", 45, 0, 1, "five frames to the right"},
           Case{"f=1 down rshift\nf=6 down lshift\nf=9 snap s\n", 45, 6, 8, "both held: right, then back left"},
           Case{"f=1 down rshift\nf=6 up rshift\nf=6 down lshift\nf=7 snap s\n", 36, 6, 8, "one frame left"},
           Case{"f=1 down rshift\nf=6 up rshift\nf=6 down lshift\nf=7 up lshift\nf=8 snap s\n", 36, 6, 7,
                "stopped facing left"},
           Case{"f=1 down lshift\nf=4 snap s\n", 0, 6, 8, "left at the edge stays there"},
           Case{"f=1 down rshift\nf=1 down lshift\nf=2 snap s\n", 0, 6, 8, "both held at the edge: 9, then 0"},
       }) {
    SessionResult run = PlayLevel1(std::string(c.keys) + "f=20 key Esc\n");
    EXPECT_TRUE(FigureAt(run, run.Snapshot("s"), c.x, c.upper, c.lower)) << c.what;
  }
}

TEST(Level1, ActionOutOfReachOrFacingLeftOnlyAnimates) {
  struct Case {
    const char* keys;
    const char* what;
  };
  for (Case c : {Case{"f=3 key Enter\n", "at the start"},
                 Case{"f=1 down rshift\nf=17 up rshift\nf=18 key Enter\n", "at 144, one frame short"},
                 Case{"f=1 down rshift\nf=19 up rshift\nf=19 down lshift\nf=20 up lshift\nf=21 key Enter\n",
                      "at 153 facing left"}}) {
    SessionResult run = PlayLevel1(std::string(c.keys) + "f=23 snap s\nf=23 key Esc\n");
    EXPECT_EQ(run.Events("tone"), kActionTones) << c.what;
    Picture screen = run.Snapshot("s");
    EXPECT_TRUE(ImageAt(screen, 205, 104, run.File("trichter.spr"))) << c.what;
    EXPECT_TRUE(ImageAt(screen, 250, 144, run.File("monster.spr"))) << c.what;
  }
}

// The palette register as the snapshot holds it, from its 6-bit values.
std::vector<int> Register(const Picture& screen, int index) {
  return {screen.palette[index][0], screen.palette[index][1], screen.palette[index][2]};
}
int Eight(int six) { return (six << 2) | (six >> 4); }

TEST(Level1, DrawsItsSceneInTheDefaultPaletteWithABlueRamp) {
  SessionResult run = PlayLevel1("f=2 snap scene\nf=2 key Esc\n");
  Picture screen = run.Snapshot("scene");
  // The staged palette file lists the default palette, "RRR rr gg bb" a line.
  std::istringstream defaults(run.File("vga.pal"));
  for (int index = 0; index < 192; ++index) {
    int i = -1, r = -1, g = -1, b = -1;
    defaults >> i >> r >> g >> b;
    ASSERT_EQ(i, index);
    EXPECT_EQ(Register(screen, index), (std::vector<int>{Eight(r), Eight(g), Eight(b)})) << index;
  }
  for (int index = 192; index < 256; ++index) {
    EXPECT_EQ(Register(screen, index), (std::vector<int>{0, 0, Eight(index - 192)})) << index;
  }
  for (int y = 0; y < 200; ++y) {
    const int sky = y < 64 ? 255 - y : y >= 184 ? 215 - y : -1;
    if (sky < 0) continue;
    for (int x = 0; x < 320; ++x) ASSERT_EQ(screen.At(x, y), sky) << x << ", " << y;
  }
  EXPECT_TRUE(FigureAt(run, screen, 0, 0, 1));
  EXPECT_TRUE(ImageAt(screen, 205, 104, run.File("trichter.spr")));
  EXPECT_TRUE(ImageAt(screen, 250, 144, run.File("monster.spr")));
  EXPECT_TRUE(BoxIsEmpty(screen, 40, 64, 204, 183));
  EXPECT_TRUE(BoxIsEmpty(screen, 0, 64, 319, 103));
  EXPECT_TRUE(BoxIsEmpty(screen, 290, 104, 319, 183));
}

TEST(Level1, FramesArePacedByTheClockAlsoAcrossMidnight) {
  // A tick of the clock is 65536 / 1193180 s; standing takes two ticks a frame, one Shift three, both four.
  // Twenty frames more before the Escape take twenty times that; the later times cross midnight.
  constexpr double kTick = 65536.0 / 1193180;
  struct Case {
    const char* keys;
    const char* time;
    int ticksPerFrame;
  };
  for (Case c : {Case{"", "12:00:00.00", 2}, Case{"f=1 down lshift\n", "12:00:00.00", 3},
                 Case{"f=1 down lshift\nf=1 down rshift\n", "12:00:00.00", 4}, Case{"", "23:59:56.50", 2},
                 Case{"f=1 down lshift\nf=1 down rshift\n", "23:59:53.00", 4}}) {
    double took[2] = {};
    for (int i : {0, 1}) {
      SessionOptions options = Level1Options(std::string(c.keys) + "f=" + std::to_string(21 + 20 * i) + " key Esc\n");
      options.timeOfDay = c.time;
      SessionResult run = RunSession(options);
      ASSERT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"Ende.con\""}) << c.time;
      took[i] = run.TimeOf("handover");
    }
    EXPECT_NEAR(took[1] - took[0], 20 * c.ticksPerFrame * kTick, 1.5 * kTick) << c.keys << c.time;
  }
}

TEST(Level1, RandomPlayNeverTrapsTheFigure) {
  // Random Shift holds (both keys too) and Enter presses for 120 frames; then the player walks right and
  // presses a key. Every run must end by a hand-over: the figure always lies on the screen and can walk on.
  std::vector<PlayEnd> ends = RunSeeds(200, [](std::uint32_t seed) {
    std::string keys = RandomPlay{.seed = seed, .frames = 120, .longestSpan = 20, .bothShifts = true}.Keys() +
                       "f=121 down rshift\nf=160 key a\n";
    SessionOptions options = Level1Options(keys);
    options.limitSeconds = 200;
    return EndOf(seed, keys, RunSession(options));
  });
  EXPECT_TRUE(EachHandedOver(ends));
}

TEST(Level1, MissingOrShortFilesStopItBeforeTheGraphicsMode) {
  for (const BadFiles& bad :
       {BadFiles{.leaveOut = {"monster.spr"}},
        BadFiles{.files = {{"quimbo5.spr", std::string("\xFD\0\0\0\0", 6)}}, .message = "Bad file mode"},
        BadFiles{.files = {{"expl.spr", std::string("\xFD\0\0\0\0\x44\x06\0\0", 9)}}, .message = "Bad file mode"},
        BadFiles{.leaveOut = {"quimbo.cfg"}}}) {
    EXPECT_TRUE(EndsInReport(RunWithBadFiles(Level1Options("f=2 key Esc\n"), bad), bad, "Q1"));
  }
}

}  // namespace
}  // namespace quimbo::testing
