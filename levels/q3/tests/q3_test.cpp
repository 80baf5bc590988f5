// Level 3 played headless: key scripts in, journal and snapshots out.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/bad_files.hpp"
#include "support/key_script.hpp"
#include "support/random_play.hpp"
#include "support/screen_checks.hpp"
#include "support/session_run.hpp"

namespace quimbo::testing {
namespace {

// The programs this one hands over to; stand-ins record that they were reached.
const std::string kStandIn = "#!/bin/sh\nexit 0\n";
const std::string kSettings = "n\r\nq2\r\n";

SessionResult PlayLevel3(const std::string& keys, const std::string& settings = kSettings) {
  return RunSession({.program = "q3.con",
                     .keys = keys,
                     .settings = settings,
                     .files = {{"q4.con", kStandIn}, {"ende.con", kStandIn}}});
}

std::string At(int frame, const std::string& action) { return "f=" + std::to_string(frame) + " " + action + "\n"; }

// Where one of the figure's four images stands on a snapshot: image 0 to 3 is "1quimbo0.spr" to
// "1quimbo3.spr" (0 and 1 standing, 2 and 3 rising; even facing right).
struct Placed {
  int x = -1, y = -1, image = -1;
  bool operator==(const Placed&) const = default;
};

class Figure {
 public:
  explicit Figure(const SessionResult& run) {
    for (int k = 0; k < 4; ++k) {
      images_.push_back(ImageOfSpriteFile(run.File("1quimbo" + std::to_string(k) + ".spr"), 1604, 1));
    }
  }
  std::optional<Placed> On(const Picture& screen) const {
    for (int k = 0; k < 4; ++k) {
      if (auto at = FindImage(screen, images_[static_cast<std::size_t>(k)])) return Placed{at->x, at->y, k};
    }
    return std::nullopt;
  }

 private:
  std::vector<SpriteImage> images_;
};

// The way through. First screen: walk right, jump the pit, jump onto the rock, walk off it and out at
// the right edge low down (frame 315). Second screen: walk along the ledge, jump across onto the
// shelf's lowest step and, hammering Enter, climb the steps and walk out at the top right.
std::string Walkthrough() {
  std::string keys = At(1, "down rshift") + At(85, "key Enter") + At(200, "key Enter") + At(420, "key Enter");
  for (int f = 510; f <= 700; f += 8) keys += At(f, "key Enter");
  return keys;
}

TEST(Level3, WalkthroughWinsWithEveryKeyChangeThreeFramesEarlyOrLate) {
  for (int shift : {-3, 0, 3}) {
    SessionResult run = PlayLevel3(ShiftFrames(Walkthrough(), shift));
    EXPECT_EQ(run.Events("run"),
              (std::vector<std::string>{"run \"mxvshow bkg0 /k /q /g\"", "run \"mxvshow bkg1 /q /g /k\""}))
        << "shifted " << shift;
    EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"q4.con\""}) << "shifted " << shift;
    EXPECT_EQ(run.File("quimbo.cfg"), "n\r\nq3\r\n");
  }
}

TEST(Level3, LeavesTheFirstScreenLowForTheSecondAtItsStart) {
  // Frame 314 leaves, falling off the rock; frame 315 stands at the start of bkg1.
  SessionResult run =
      PlayLevel3(At(1, "down rshift") + At(85, "key Enter") + At(200, "key Enter") + At(314, "snap last") +
                 At(315, "up rshift") + At(315, "snap exit") + At(316, "snap first") + At(317, "quit"));
  Figure figure(run);
  EXPECT_EQ(figure.On(run.Snapshot("last")), (Placed{279, 109, 0}));
  EXPECT_FALSE(figure.On(run.Snapshot("exit")));  // the exit frame draws nothing on the cleared bkg1
  EXPECT_EQ(figure.On(run.Snapshot("first")), (Placed{1, 120, 0}));
  EXPECT_EQ(run.Events("run").back(), "run \"mxvshow bkg1 /q /g /k\"");
}

TEST(Level3, EscapeReadInTheExitFrameEndsTheNextScreenAtOnce) {
  SessionResult run = PlayLevel3(At(1, "down rshift") + At(85, "key Enter") + At(200, "key Enter") +
                                 At(314, "key Esc") + At(315, "snap never"));
  EXPECT_EQ(run.Events("run").back(), "run \"mxvshow bkg1 /q /g /k\"");
  EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"ende.con\""});
  auto snaps = run.Snapshots();
  EXPECT_EQ(std::find(snaps.begin(), snaps.end(), "never.png"), snaps.end());
}

TEST(Level3, LeavingTheSecondScreenLowShowsItAgain) {
  // On bkg1 the figure walks off the ledge into the tunnel and out below the shelf.
  SessionResult run = PlayLevel3(At(1, "down rshift") + At(85, "key Enter") + At(200, "key Enter") +
                                 At(650, "up rshift") + At(651, "snap again") + At(651, "quit"));
  EXPECT_EQ(run.Events("run"),
            (std::vector<std::string>{"run \"mxvshow bkg0 /k /q /g\"", "run \"mxvshow bkg1 /q /g /k\"",
                                      "run \"mxvshow bkg1 /q /g /k\""}));
  auto again = Figure(run).On(run.Snapshot("again"));
  ASSERT_TRUE(again);
  EXPECT_LT(again->x, 112);  // back on the ledge at the left
  EXPECT_EQ(again->y, 120);
  EXPECT_TRUE(run.Events("handover").empty());
}

TEST(Level3, HighExitWithoutTheNextLevelReportsFileNotFoundInGraphicsMode) {
  SessionResult run = RunSession({.program = "q3.con", .keys = Walkthrough(), .settings = kSettings});
  auto events = run.Events();
  ASSERT_GE(events.size(), 3u) << run.journal;
  EXPECT_TRUE(events[events.size() - 3].starts_with("fail \"File not found\" Q3 ")) << run.journal;
  EXPECT_EQ(events[events.size() - 2], "mode text");  // the report showed on the graphics screen
  EXPECT_NE(run.errors.find("File not found in module Q3       at address "), std::string::npos) << run.errors;
}

TEST(Level3, FallDeathWithDigitisedSoundPlaysTheFall) {
  SessionResult run = PlayLevel3(At(1, "down rshift"), "y\r\nq2\r\n");  // into the pit of bkg0
  auto events = run.Events();
  auto fall = std::find(events.begin(), events.end(), "run \"vplay fall /q\"");
  ASSERT_NE(fall, events.end()) << run.journal;
  EXPECT_TRUE(run.Events("tone").empty());
  EXPECT_EQ(std::find(fall, events.end(), "handover \"ende.con\"") - fall, 2);  // right after the sound
  EXPECT_FALSE(Figure(run).On(run.Snapshot(run.EndSnapshot("Q3"))));            // its box is wiped
}

TEST(Level3, FallDeathWithoutDigitisedSoundPlaysTheSweeps) {
  SessionResult run = PlayLevel3(At(1, "down rshift"));
  auto tones = run.Events("tone");
  ASSERT_EQ(tones.size(), 801u + 1u + 151u) << run.journal;
  EXPECT_EQ(tones.front(), "tone 1000 3");
  EXPECT_EQ(tones[800], "tone 200 3");
  EXPECT_EQ(tones[801], "tone 0 528");
  EXPECT_EQ(tones.back(), "tone 50 1");
  EXPECT_TRUE(run.Events("run \"vplay").empty());
  EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"ende.con\""});
}

TEST(Level3, EscapeHandsOverAtTheTopOfTheNextFrame) {
  SessionResult run = PlayLevel3(At(1, "down rshift") + At(50, "key Esc") + At(51, "snap never"));
  EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"ende.con\""});
  auto snaps = run.Snapshots();
  EXPECT_EQ(std::find(snaps.begin(), snaps.end(), "never.png"), snaps.end());
  EXPECT_EQ(Figure(run).On(run.Snapshot(run.EndSnapshot("Q3"))), (Placed{51, 120, 0}));  // frame 50 still walked
}

TEST(Level3, JumpTakes101FramesAndRisesAtMost26Rows) {
  // Enter read in frame 1 on the flat start; a snapshot at f=N shows what frame N - 1 left.
  std::string keys = At(1, "key Enter");
  for (int f = 2; f <= 106; ++f) keys += At(f, "snap f" + std::to_string(f - 1));
  keys += At(106, "quit");
  SessionResult run = PlayLevel3(keys);
  Figure figure(run);
  std::vector<Placed> drawn;
  for (int f = 1; f <= 104; ++f) {
    auto placed = figure.On(run.Snapshot("f" + std::to_string(f)));
    ASSERT_TRUE(placed) << "frame " << f;
    drawn.push_back(*placed);
  }
  EXPECT_EQ(drawn[0], (Placed{1, 119, 2}));  // the jump frame already moves up a row
  int top = std::min_element(drawn.begin(), drawn.end(), [](auto& a, auto& b) { return a.y < b.y; })->y;
  EXPECT_EQ(top, 94);
  EXPECT_GE(top, 120 - 26);
  EXPECT_EQ(drawn[49].image, 2);  // rising to the top of the flight, then falling
  EXPECT_EQ(drawn[51].image, 0);
  // Back on the start row by frame 101; frame 102 finds the ground and stays there.
  EXPECT_LT(drawn[99].y, 120);
  for (int f = 101; f <= 104; ++f) EXPECT_EQ(drawn[f - 1], (Placed{1, 120, 0})) << "frame " << f;
}

TEST(Level3, FailuresShowInTheModeOfTheirMoment) {
  const std::string shortSprite = std::string("\xFD\0\0\0\0\x44\x06", 7) + std::string(100, '\0');
  for (const BadFiles& bad :
       {BadFiles{.leaveOut = {"1quimbo2.spr"}},  // the second sprite
        BadFiles{.files = {{"1quimbo1.spr", shortSprite}}, .message = "Bad file mode"},
        BadFiles{.leaveOut = {"1quimbo0.spr"}, .graphics = true},  // the standing image
        BadFiles{.leaveOut = {"quimbo.cfg"}, .graphics = true},
        BadFiles{.files = {{"quimbo.cfg", ""}}, .message = "Input past end of file", .graphics = true}}) {
    SessionResult run = RunWithBadFiles({.program = "q3.con", .settings = kSettings}, bad);
    EXPECT_TRUE(EndsInReport(run, bad, "Q3"));
    EXPECT_TRUE(run.Events("run").empty()) << bad.message;
    if (bad.leaveOut != std::vector<std::string>{"quimbo.cfg"}) {
      EXPECT_EQ(run.File("quimbo.cfg"), bad.files.contains("quimbo.cfg") ? "" : kSettings) << bad.message;
    }
  }
}

// A seeded random play: random Shift holds and Enter presses, then a way out that walks right and
// jumps whenever it can. No state the random play reaches may keep the figure from leaving: every run
// ends in a hand-over (the high exit, or a fall death) before its limit.
TEST(Level3, RandomPlayIsNeverTrapped) {
  constexpr int kRandomFrames = 700;
  constexpr int kWayOutFrames = 2000;
  std::vector<PlayEnd> ends = RunSeeds(300, [](std::uint32_t seed) {
    std::string keys = RandomPlay{.seed = seed, .frames = kRandomFrames - 1, .longestSpan = 80}.Keys() +
                       At(kRandomFrames, "down rshift");
    for (int f = kRandomFrames; f < kRandomFrames + kWayOutFrames; f += 4) keys += At(f, "key Enter");
    keys += At(kRandomFrames + kWayOutFrames, "quit");
    return EndOf(seed, keys, PlayLevel3(keys));
  });
  EXPECT_TRUE(EachHandedOver(ends));
  auto ended = [&](const char* handover) {
    return std::count_if(ends.begin(), ends.end(), [&](const PlayEnd& end) {
      return !end.handovers.empty() && end.handovers.back() == handover;
    });
  };
  std::printf("random play: %ld won, %ld fell, of %zu\n", ended("handover \"q4.con\""), ended("handover \"ende.con\""),
              ends.size());
}

}  // namespace
}  // namespace quimbo::testing
