// Level 7 played headless: key scripts in, journal and snapshots out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/bad_files.hpp"
#include "support/key_script.hpp"
#include "support/random_play.hpp"
#include "support/screen_checks.hpp"
#include "support/session_run.hpp"

namespace quimbo::testing {
namespace {

// The programs after this one are other programs; stand-ins record that they were reached.
const std::string kStandIn = "#!/bin/sh\nexit 0\n";

SessionOptions Level7Options(const std::string& keys, const std::string& settings = "n\r\nq1\r\n") {
  return {
      .program = "q7.con", .keys = keys, .settings = settings, .files = {{"q8.con", kStandIn}, {"ende.con", kStandIn}}};
}

SessionResult PlayLevel7(const std::string& keys, const std::string& settings = "n\r\nq1\r\n") {
  return RunSession(Level7Options(keys, settings));
}

// The way down: walk right off the ledge while the patrolling ghost is away and drop onto the roof of the
// ghost room, then walk left into its hole and on to the corner, while the bouncing ghost is at the right.
const std::string kWalkthrough =
    "f=4 down rshift\n"
    "f=106 up rshift\n"
    "f=218 down lshift\n";

// Walks right to the end of the ledge, waits there, and walks off when the patrolling ghost is below.
const std::string kIntoGhost1 =
    "f=4 down rshift\n"
    "f=96 up rshift\n"
    "f=320 down rshift\n"
    "f=328 up rshift\n";

// The way down, but into the ghost room while the bouncing ghost is near the hole.
const std::string kIntoGhost2 =
    "f=4 down rshift\n"
    "f=106 up rshift\n"
    "f=250 down lshift\n";

// Holding right all the way: off the ledge, over the castle wall and into the pit in it.
const std::string kIntoThePit = "f=4 down rshift\n";

// The screen as the level left it: its own snapshot, after those of the outside commands it ran.
Picture LevelEnd(const SessionResult& run) { return run.Snapshot(run.EndSnapshot("Q7")); }

constexpr int kRoofTop = 96;  // the ghost room's roof; the bouncing ghost never leaves the room below it

// The top row of the player's figure on a snapshot: its skin (43) and its shirt (1) are its own colours.
int FigureTop(const Picture& screen) {
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      if (screen.At(x, y) == 43 || screen.At(x, y) == 1) return y;
    }
  }
  return -1;
}

// Ghost image k as the staged sprite file holds it: 1 is the bouncing ghost, 2 the patrolling one.
SpriteImage Ghost(const SessionResult& run, int image) { return ImageOfSpriteFile(run.File("ghosts.spr"), 404, image); }

// The column of the patrolling ghost on rows 45 to 64, or -1.
int Ghost1Column(const Picture& screen, const SpriteImage& ghost1) {
  for (int x = 0; x <= 300; ++x) {
    if (ShowsImage(screen, ghost1, {x, 45})) return x;
  }
  return -1;
}

TEST(Level7, PlaysThroughToLevel8) {
  for (const char* settings : {"y\r\nq1\r\n", "n\r\nq1\r\n"}) {
    SessionResult run = PlayLevel7(kWalkthrough, settings);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"q8.con\""}) << run.journal;
    EXPECT_TRUE(run.Has("run \"mxvshow bkg5 /k /g /q\""));
    const bool digitised = settings[0] == 'y';
    EXPECT_EQ(run.Events("run \"vplay"),
              digitised ? std::vector<std::string>{"run \"vplay yuppee /q\""} : std::vector<std::string>{});
    if (digitised) {
      auto events = run.Events();
      auto yuppee = std::find(events.begin(), events.end(), "run \"vplay yuppee /q\"");
      EXPECT_EQ(std::find(yuppee, events.end(), "handover \"q8.con\"") - yuppee, 2);  // right after the sound
    }
    EXPECT_EQ(run.File("quimbo.cfg"), std::string(settings, 3) + "q7\r\n");
    EXPECT_GT(FigureTop(LevelEnd(run)), 170);  // at the bottom left corner
  }
}

TEST(Level7, WalkthroughToleratesThreeFramesEitherWay) {
  for (int shift : {-3, 3}) {
    SessionResult run = PlayLevel7(ShiftFrames(kWalkthrough, shift));
    EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"q8.con\""}) << "shifted by " << shift;
  }
}

TEST(Level7, EachGhostKillsInEachSoundForm) {
  struct Case {
    const std::string& keys;
    bool aboveTheRoof;  // the patrolling ghost caught the figure; below it, the bouncing one did
    const char* what;
  };
  for (const Case& c : {Case{kIntoGhost1, true, "ghost 1"}, Case{kIntoGhost2, false, "ghost 2"}}) {
    for (const char* settings : {"y\r\nq1\r\n", "Y\r\nq1\r\n"}) {
      SessionResult run = PlayLevel7(c.keys, settings);
      EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"ende.con\""}) << c.what;
      Picture last = LevelEnd(run);
      const int top = FigureTop(last);
      EXPECT_EQ(top >= 0 && top < kRoofTop, c.aboveTheRoof) << c.what << ": figure at row " << top;
      if (c.aboveTheRoof) {
        const int ghost = Ghost1Column(last, Ghost(run, 2));
        EXPECT_GE(ghost, 0) << c.what;
        EXPECT_GT(top + 20, 45) << c.what;  // beside the ghost's rows
      }
      auto tones = run.Events("tone");
      std::vector<std::string> sweep(std::find(tones.begin(), tones.end(), "tone 400 1"), tones.end());
      if (settings[0] == 'y') {
        EXPECT_EQ(run.Events("run \"vplay"), std::vector<std::string>{"run \"vplay ohno2 /q\""}) << c.what;
        EXPECT_TRUE(sweep.empty()) << c.what;
        auto events = run.Events();
        auto ohno = std::find(events.begin(), events.end(), "run \"vplay ohno2 /q\"");
        EXPECT_EQ(std::find(ohno, events.end(), "handover \"ende.con\"") - ohno, 2) << c.what;
      } else {
        EXPECT_TRUE(run.Events("run \"vplay").empty()) << c.what;
        ASSERT_EQ(sweep.size(), 301u) << c.what;
        for (std::size_t i = 0; i < sweep.size(); ++i) {
          ASSERT_EQ(sweep[i], "tone " + std::to_string(400 - i) + " 1") << c.what;
        }
      }
    }
  }
}

TEST(Level7, FallingIntoThePitWipesTheFigure) {
  for (const char* settings : {"y\r\nq1\r\n", "n\r\nq1\r\n"}) {
    SessionResult run = PlayLevel7(kIntoThePit, settings);
    EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"ende.con\""});
    EXPECT_EQ(FigureTop(LevelEnd(run)), -1);  // the box wiped
    auto tones = run.Events("tone");
    if (settings[0] == 'y') {
      EXPECT_EQ(run.Events("run \"vplay"), std::vector<std::string>{"run \"vplay fall /q\""});
      EXPECT_TRUE(tones.empty());
    } else {
      EXPECT_TRUE(run.Events("run \"vplay").empty());
      ASSERT_EQ(tones.size(), 801u + 1 + 151);
      EXPECT_TRUE(tones[0].starts_with("tone 1000 "));
      EXPECT_TRUE(tones[800].starts_with("tone 200 "));
      EXPECT_TRUE(tones[801].starts_with("tone 0 "));
      EXPECT_TRUE(tones[802].starts_with("tone 200 "));
      EXPECT_TRUE(tones.back().starts_with("tone 50 "));
    }
  }
}

TEST(Level7, PatrollingGhostTakesTheSameSpeedsInEveryRun) {
  // Snapshot f=30j+1 shows the ghost after the (30j-1)-th move: 30 moves on lie the 30 of speed j.
  std::string keys;
  for (int j = 1; j <= 11; ++j) keys += "f=" + std::to_string(30 * j + 1) + " snap s" + std::to_string(j) + "\n";
  keys += "f=332 quit\n";
  const std::vector<int> speeds = {+1, 0, 0, -1, -1, +1, -1, +1, +1, +1};
  for (const char* timeOfDay : {"12:00:00.00", "23:59:58.00"}) {
    SessionOptions options = Level7Options(keys);
    options.timeOfDay = timeOfDay;
    SessionResult run = RunSession(options);
    const SpriteImage ghost1 = Ghost(run, 2);
    std::vector<int> columns;
    for (int j = 1; j <= 11; ++j) columns.push_back(Ghost1Column(run.Snapshot("s" + std::to_string(j)), ghost1));
    EXPECT_EQ(columns.front(), 79) << timeOfDay;  // 29 moves right from 50
    std::vector<int> seen;
    for (std::size_t j = 0; j + 1 < columns.size(); ++j) seen.push_back((columns[j + 1] - columns[j]) / 30);
    EXPECT_EQ(seen, speeds) << timeOfDay;
  }
}

TEST(Level7, EscapeHandsOverAtTheTopOfTheNextFrame) {
  SessionResult run = PlayLevel7("f=5 key Esc\nf=6 snap frame-6\n");
  EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"ende.con\""});
  auto snaps = run.Snapshots();
  EXPECT_EQ(std::find(snaps.begin(), snaps.end(), "frame-6.png"), snaps.end());  // no sixth key is read
  // Frame 5 still ran to its end: its ghosts, moved four times, are the last ones drawn.
  Picture last = LevelEnd(run);
  EXPECT_TRUE(ShowsImage(last, Ghost(run, 2), {54, 45}));
  EXPECT_TRUE(ShowsImage(last, Ghost(run, 1), {54, 166}));
}

TEST(Level7, MissingOrShortFilesEndInTheFailureReport) {
  for (const BadFiles& bad :
       {BadFiles{.leaveOut = {"quimbo.cfg"}}, BadFiles{.leaveOut = {"2quimbo.spr"}, .graphics = true},
        BadFiles{.files = {{"ghosts.spr", std::string("\xFD\0\0\0\0\x28\x03", 7)}},
        .message = "Bad file mode",
        .graphics = true}}) {
    EXPECT_TRUE(EndsInReport(RunWithBadFiles(Level7Options("f=2 key Esc\n"), bad), bad, "Q7"));
  }
}

TEST(Level7, MissingPictureLeavesPlayGoingOn) {
  SessionOptions options = Level7Options("f=30 key Esc\n");
  options.leaveOut = {"bkg5.pcx"};
  SessionResult run = RunSession(options);
  EXPECT_TRUE(run.Events("fail").empty()) << run.journal;
  EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"ende.con\""});
}

// Random Shift and Enter presses for 300 frames, then a player who jumps, walks right for 200 frames (off
// the ledge, or up to the castle wall) and left for 250 (into the ghost room and to its corner), twice. Every run must
// end in a hand-over: wherever the random keys led the figure, it can walk or jump on, to the corner or to its death.
TEST(Level7, RandomPlayNeverTrapsTheFigure) {
  constexpr int kRandomFrames = 300;
  std::vector<PlayEnd> ends = RunSeeds(300, [](std::uint32_t seed) {
    std::string keys = RandomPlay{.seed = seed, .frames = kRandomFrames, .bothShifts = true}.Keys();
    for (int cycle = 0, f = kRandomFrames + 1; cycle < 2; ++cycle, f += 450) {
      const std::string at = "f=" + std::to_string(f), later = "f=" + std::to_string(f + 200);
      keys += at + " up lshift\n" + at + " down rshift\n" + at + " key Enter\n";
      keys += later + " up rshift\n" + later + " down lshift\n";
    }
    SessionOptions options = Level7Options(keys);
    options.limitSeconds = 60;
    return EndOf(seed, keys, RunSession(options));
  });
  EXPECT_TRUE(EachHandedOver(ends));
}

}  // namespace
}  // namespace quimbo::testing
