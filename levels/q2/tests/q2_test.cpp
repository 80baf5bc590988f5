// Level 2 played headless: key scripts in, journal and snapshots out.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/bad_files.hpp"
#include "support/key_script.hpp"
#include "support/random_play.hpp"
#include "support/screen_checks.hpp"
#include "support/session_run.hpp"

namespace quimbo::testing {
namespace {

SessionOptions Level2Options(const std::string& keys, const std::string& settings = "n\r\nq1\r\n") {
  return {.program = "q2.con",
          .keys = keys,
          .settings = settings,
          .limitSeconds = 120,
          .files = StandIns({"q3.con", "ende.con"})};
}

SessionResult PlayLevel2(const std::string& keys, const std::string& settings = "n\r\nq1\r\n") {
  return RunSession(Level2Options(keys, settings));
}

struct Key {
  int frame;
  std::string action;
};

std::string Script(const std::vector<Key>& keys) {
  std::string script;
  for (const Key& k : keys) script += "f=" + std::to_string(k.frame) + " " + k.action + "\n";
  return script;
}

// Walk left to the tree (56 frames to column 44) and pick two fruits; shoot the robot as it comes down
// to the upper rail; walk right to column 200 and shoot the bird while it hovers; once the drop has left
// the bird, walk out from under it, and wait for the bird to leave.
const std::vector<Key> kRobotShot = {
    {5, "down lshift"}, {61, "up lshift"}, {61, "key Space"}, {63, "key Space"}, {74, "key Enter"}};
const std::vector<Key> kToTheBird = {{84, "down rshift"}, {240, "up rshift"}, {338, "key Enter"}};
const std::vector<Key> kAway = {{474, "down lshift"}, {564, "up lshift"}};
constexpr int kRobotHitFrame = 168;  // the shot fired in frame 74 meets the robot here; phase 2 follows

std::vector<Key> Walkthrough() {
  std::vector<Key> all = kRobotShot;
  all.insert(all.end(), kToTheBird.begin(), kToTheBird.end());
  all.insert(all.end(), kAway.begin(), kAway.end());
  return all;
}

std::vector<std::string> Sweep(int from, int to, int by) {
  std::vector<std::string> tones;
  for (int f = from; by > 0 ? f <= to : f >= to; f += by) tones.push_back("tone " + std::to_string(f) + " 1");
  return tones;
}

// The tones of the firing and loading tones only: they alone last 16 steps.
std::vector<std::string> ActionTones(const SessionResult& run) {
  std::vector<std::string> tones;
  for (const std::string& t : run.Events("tone")) {
    if (t.ends_with(" 16")) tones.push_back(t);
  }
  return tones;
}

// How often `part` stands in `all` as an unbroken run.
int Occurrences(const std::vector<std::string>& all, const std::vector<std::string>& part) {
  int n = 0;
  for (auto it = all.begin(); (it = std::search(it, all.end(), part.begin(), part.end())) != all.end(); ++it) ++n;
  return n;
}

bool HasSnapshot(const SessionResult& run, const std::string& name) {
  auto snaps = run.Snapshots();
  return std::find(snaps.begin(), snaps.end(), name + ".png") != snaps.end();
}

// The one 40 x 40 image of a sprite file of the run.
SpriteImage Figure(const SessionResult& run, const std::string& file) {
  return ImageOfSpriteFile(run.File(file), 1604, 1);
}

TEST(Level2, WalkthroughWinsInFrame701OfPhase2) {
  constexpr int kWinFrame = kRobotHitFrame + 701;
  SessionResult run = PlayLevel2(Script(Walkthrough()) + "f=" + std::to_string(kWinFrame) +
                                 " snap last\nf=" + std::to_string(kWinFrame + 1) + " snap never\n");
  EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"q3.con\""}) << run.errors;
  EXPECT_TRUE(HasSnapshot(run, "last"));
  EXPECT_FALSE(HasSnapshot(run, "never"));  // frame 701 of phase 2 reads its key and hands over
  EXPECT_EQ(run.File("quimbo.cfg"), "n\r\nq2\r\n");
  auto tones = run.Events("tone");
  EXPECT_EQ(Occurrences(tones, Sweep(300, 1000, 10)), 1);
  EXPECT_GE(Occurrences(tones, Sweep(3000, 2500, -50)), 1);
  EXPECT_EQ(ActionTones(run), (std::vector<std::string>{"tone 90 16", "tone 140 16", "tone 140 16", "tone 90 16"}));
  EXPECT_TRUE(run.Events("run").empty());
}

TEST(Level2, WalkthroughWinsWithEveryKeyThreeFramesEarlierOrLater) {
  for (int shift : {-3, 3}) {
    SessionResult run = PlayLevel2(ShiftFrames(Script(Walkthrough()), shift));
    EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"q3.con\""}) << shift;
  }
}

TEST(Level2, UnhitPhase1LastsExactly2000FramesAndEscapeIsSpelledByPhase) {
  // Escape read in a frame hands over at the top of the next one.
  struct Case {
    int escape;
    const char* programFile;
  };
  for (Case c : {Case{5, "ende.con"}, {1999, "ende.con"}, {2000, "Ende.con"}, {2300, "Ende.con"}}) {
    SessionResult run =
        PlayLevel2("f=" + std::to_string(c.escape) + " key Esc\nf=" + std::to_string(c.escape + 1) + " snap never\n");
    EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"" + std::string(c.programFile) + "\""})
        << c.escape;
    EXPECT_FALSE(HasSnapshot(run, "never")) << c.escape;
    EXPECT_EQ(Occurrences(run.Events("tone"), Sweep(300, 1000, 10)), 0) << c.escape;
  }
}

TEST(Level2, RobotHitSoundsErasesTheRobotAndEndsPhase1) {
  // Escape read in the frame before the hit is acted on in phase 1; read in the frame of the hit, in phase 2.
  struct Case {
    int escape;
    const char* programFile;
  };
  for (Case c : {Case{kRobotHitFrame - 1, "ende.con"}, {kRobotHitFrame, "Ende.con"}}) {
    SessionResult run = PlayLevel2(Script(kRobotShot) + Script({{c.escape, "key Esc"}}));
    EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"" + std::string(c.programFile) + "\""})
        << c.escape;
  }
  SessionResult run = PlayLevel2(
      Script(kRobotShot) +
      Script({{kRobotHitFrame, "snap before"}, {kRobotHitFrame + 1, "snap after"}, {kRobotHitFrame + 1, "key Esc"}}));
  EXPECT_EQ(Occurrences(run.Events("tone"), Sweep(300, 1000, 10)), 1);
  // The robot as frame 167 drew it; frame 168's erase box at its next position covers it.
  auto robot = FindImage(run.Snapshot("before"), Figure(run, "robot.spr"));
  ASSERT_TRUE(robot.has_value());
  auto [x, y] = *robot;
  EXPECT_TRUE(BoxIsEmpty(run.Snapshot("after"), x + 1, y + 2, x + 38, y + 37)) << x << "," << y;
}

TEST(Level2, LoadsOnlyAtTheTreesAndFiresWhatItLoaded) {
  struct Case {
    std::string keys;
    std::vector<std::string> tones;
    const char* what;
  };
  std::vector<Key> left = {{1, "down lshift"},  {56, "up lshift"}, {56, "key Space"},  // column 45: too far
                           {60, "key Enter"},                                          // nothing loaded yet
                           {61, "down lshift"}, {62, "up lshift"}};                    // column 44
  for (int i = 0; i < 6; ++i) left.push_back({63 + 2 * i, "key Space"});               // the sixth is one too many
  for (int i = 0; i < 5; ++i) left.push_back({80 + 160 * i, "key Enter"});
  left.push_back({81, "key Enter"});  // while the shot is in the air: nothing
  std::vector<Key> right = {{1, "down rshift"},   {135, "up rshift"}, {135, "key Space"},   // column 234
                            {136, "down rshift"}, {137, "up rshift"}, {137, "key Space"}};  // 235
  for (const Case& c : {Case{Script(left) + "f=900 key Esc\n",
                             {"tone 90 16", "tone 140 16", "tone 190 16", "tone 240 16", "tone 290 16", "tone 290 16",
                              "tone 240 16", "tone 190 16", "tone 140 16", "tone 90 16"},
                             "left tree"},
                        Case{Script(right) + "f=140 key Esc\n", {"tone 90 16"}, "right tree"}}) {
    SessionResult run = PlayLevel2(c.keys);
    EXPECT_EQ(ActionTones(run), c.tones) << c.what;
    EXPECT_EQ(run.Events("handover").size(), 1u) << c.what;
  }
}

TEST(Level2, DropMeetingThePlayerLosesTheLevel) {
  // The walkthrough without walking away: the drop falls on the player at column 200.
  std::vector<Key> keys = kRobotShot;
  keys.insert(keys.end(), kToTheBird.begin(), kToTheBird.end());
  SessionResult run = PlayLevel2(Script(keys) + "f=1100 snap waiting\nf=1100 key a\n", "y\r\nq1\r\n");
  auto events = run.Events();
  auto laugh = std::find(events.begin(), events.end(), "run \"vplay 1lachen /q\"");
  ASSERT_NE(laugh, events.end()) << run.journal;
  EXPECT_NE(std::find(laugh, events.end(), "handover \"ende.con\""), events.end());
  EXPECT_EQ(run.Events("handover").size(), 1u);
  Picture screen = run.Snapshot("waiting");  // the key wait: the loss image and the caption stand
  EXPECT_TRUE(ShowsImage(screen, Figure(run, "kquimbo3.spr"), {200, 150}));
  EXPECT_TRUE(ShowsCaption(screen, TextCell(10, 17), "Tja...", 12, 0));
}

TEST(Level2, UnhitBirdLeavesInFrame671AndOnlyEscapeIsLeft) {
  SessionResult run = PlayLevel2(
      "f=2670 snap frame-669\nf=2671 snap frame-671\nf=2900 down rshift\nf=2910 key Enter\nf=3400 snap "
      "late\nf=3400 key Esc\n");
  EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"Ende.con\""});
  // A frame of phase 2 tests for the bird's leaving before it reads its key: a snapshot at the key of frame
  // 2671 (phase 2's 671st) shows the bird erased, one at frame 2670's key the bird that frame 2669 drew.
  EXPECT_TRUE(ShowsImage(run.Snapshot("frame-669"), Figure(run, "vogel1.spr"), {1, 20}));
  EXPECT_TRUE(BoxIsEmpty(run.Snapshot("frame-671"), 0, 20, 40, 59));
  EXPECT_TRUE(BoxIsEmpty(run.Snapshot("late"), 0, 0, 319, 120));  // no bird, no drop, no shot: nothing loaded
}

// Waiting on after the bird has gone unhit, phase 2's frame count stops at the largest 16-bit number instead
// of overflowing: more than 32767 frames later Escape still hands over, and nothing fails.
TEST(Level2, WaitingLongAfterAnUnhitBirdFailsNothing) {
  SessionOptions options = Level2Options("f=35000 key Esc\n");
  options.limitSeconds = 600;
  SessionResult run = RunSession(options);
  EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"Ende.con\""}) << run.journal.substr(0, 2000);
  EXPECT_TRUE(run.Events("fail").empty());
  EXPECT_GT(run.TimeOf("handover"), 100);  // well over two minutes of play
}

TEST(Level2, CalibratesAcrossMidnight) {
  SessionOptions options = Level2Options("f=3 key Esc\n");
  options.timeOfDay = "23:59:59.60";
  SessionResult run = RunSession(options);
  EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"ende.con\""});
  EXPECT_LT(run.TimeOf("handover"), 2.0);
}

TEST(Level2, RandomPlayAlwaysEndsWithAHandOver) {
  // The robot shot of the walkthrough shortens phase 1; then random walking, loading and firing. Every
  // run ends by a hand-over (the win, a loss after its key, or Escape), and nothing ever fails.
  std::vector<PlayEnd> ends = RunSeeds(300, [](std::uint32_t seed) {
    RandomPlay play{.seed = seed, .from = 75, .frames = 876, .keys = {"Enter", "Space"}, .bothShifts = true};
    std::string keys = Script(kRobotShot) + play.Keys() + "f=951 key Esc\nf=1000 key Esc\n";
    return EndOf(seed, keys, PlayLevel2(keys));
  });
  EXPECT_TRUE(EachHandedOver(ends));
  // The random play reaches the bird's end of the game.
  EXPECT_TRUE(std::any_of(ends.begin(), ends.end(), [](const PlayEnd& end) {
    return end.handovers == std::vector<std::string>{"handover \"q3.con\""} ||
           end.handovers == std::vector<std::string>{"handover \"ende.con\""};
  }));
}

TEST(Level2, MissingOrShortFilesStopItInTheModeOfTheMoment) {
  // After the switch to the graphics mode the settings have been rewritten too.
  for (const BadFiles& bad :
       {BadFiles{.leaveOut = {"kquimbo2.spr"}},
        BadFiles{.files = {{"bbaum.spr", std::string("\xFD\0\0\0\0", 6)}}, .message = "Bad file mode"},
        BadFiles{.leaveOut = {"quimbo.cfg"}}, BadFiles{.leaveOut = {"vogel2.spr"}, .graphics = true},
        BadFiles{.files = {{"robot.spr", std::string("\xFD\0\0\0\0\x44\x06\0\0", 9)}},
        .message = "Bad file mode",
        .graphics = true}}) {
    SessionResult run = RunWithBadFiles(Level2Options("f=2 key Esc\n"), bad);
    EXPECT_TRUE(EndsInReport(run, bad, "Q2"));
    if (bad.leaveOut != std::vector<std::string>{"quimbo.cfg"}) {
      EXPECT_EQ(run.File("quimbo.cfg"), bad.graphics ? "n\r\nq2\r\n" : "n\r\nq1\r\n") << bad.message;
    }
  }
}

}  // namespace
}  // namespace quimbo::testing
