// Level 8 played headless: key scripts in, journal and snapshots out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/display.hpp"
#include "common/player.hpp"
#include "level8.hpp"
#include "pc/keyboard.hpp"
#include "support/fresh_pc.hpp"
#include "support/key_script.hpp"
#include "support/random_play.hpp"
#include "support/screen_checks.hpp"
#include "support/session_run.hpp"
#include "support/test_files.hpp"

namespace quimbo::testing {
namespace {

// The levels after this one are other programs; stand-ins record that they were reached.
SessionResult PlayLevel8(const std::string& keys, const std::string& settings = "n\r\nq1\r\n") {
  return RunSession(
      {.program = "q8.con", .keys = keys, .settings = settings, .files = StandIns({"q9.con", "ende.con"})});
}

// Each frame reads one key; `Enter` for every frame from `first` to `last`.
std::string EnterEachFrame(int first, int last) { return EachFrame(first, last, "key Enter"); }

// The way through: climb the steps hopping left, walk on to the far end of the top step and wait there
// until the saw has passed, cross the wall, drop down the shaft and walk right under the floor to the exit.
// The end of the step, not a frame count, is where the figure waits, so the script tolerates its timing.
std::string Walkthrough() {
  return "f=1 down lshift\n" + EnterEachFrame(1, 177) + EnterEachFrame(243, 400) +
         "f=472 up lshift\n"
         "f=472 down rshift\n";
}

// The saw's 20 x 20 picture as it stands on the screen at column `column`.
::testing::AssertionResult SawAt(const Picture& screen, int column, const std::string& sprites, int image) {
  return ShowsImage(screen, ImageOfSpriteFile(sprites, 404, image), {column, 31});
}

TEST(Level8, PlaysThroughToLevel9) {
  SessionResult run = PlayLevel8(Walkthrough());
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"q9.con\""});
  EXPECT_TRUE(run.Has("run \"mxvshow bkg6 /k /g /q\""));
  EXPECT_EQ(run.File("quimbo.cfg"), "n\r\nq8\r\n");
}

TEST(Level8, WalkthroughToleratesThreeFramesEitherWay) {
  for (int shift : {-3, 3}) {
    SessionResult run = PlayLevel8(ShiftFrames(Walkthrough(), shift));
    EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"q9.con\""}) << "shifted by " << shift;
  }
}

TEST(Level8, SawContactWithDigitisedSoundPlaysTheCrack) {
  // Standing still on the top step, the figure is just below the saw's reach; a jump lifts it into it.
  SessionResult run = PlayLevel8("f=1 down lshift\n" + EnterEachFrame(1, 210), "y\r\nq1\r\n");
  auto events = run.Events();
  auto crack = std::find(events.begin(), events.end(), "run \"vplay crack /q\"");
  ASSERT_NE(crack, events.end()) << run.journal;
  EXPECT_EQ(std::count_if(crack, events.end(), [](const std::string& e) { return e.starts_with("tone"); }), 0);
  EXPECT_EQ(std::find(crack, events.end(), "handover \"ende.con\"") - crack, 2);  // right after the sound
  EXPECT_EQ(run.File("quimbo.cfg"), "y\r\nq8\r\n");
}

TEST(Level8, SawContactWithoutDigitisedSoundPlaysTheSweep) {
  SessionResult run = PlayLevel8("f=1 down lshift\n" + EnterEachFrame(1, 210), "Y\r\nq1\r\n");
  auto all = run.Events("tone");
  // The head bounces on the way up sound 700 Hz; the sweep starts at 1000.
  std::vector<std::string> tones(std::find(all.begin(), all.end(), "tone 1000 1"), all.end());
  ASSERT_EQ(tones.size(), 402u);
  EXPECT_EQ(tones.front(), "tone 1000 1");
  EXPECT_EQ(tones[1], "tone 150 1");
  EXPECT_EQ(tones[2], "tone 1005 1");
  EXPECT_EQ(tones[3], "tone 150 1");
  EXPECT_EQ(tones[400], "tone 2000 1");
  EXPECT_EQ(tones.back(), "tone 50 1");
  EXPECT_TRUE(run.Events("run \"vplay").empty());
  EXPECT_TRUE(run.Has("handover \"ende.con\""));
  // One-step tones back to back, each queued as the one before it starts: the last one 400 steps after
  // the first (the whole sweep sounds about 0.69 s), and the hand-over follows it at once.
  constexpr double kStep = 2048.0 / 1193180;
  EXPECT_NEAR(run.TimeOf("tone 50 1") - run.TimeOf("tone 1000 1"), 400 * kStep, kStep);
}

TEST(Level8, EscapeHandsOverAtTheTopOfTheNextFrame) {
  SessionResult run = PlayLevel8("f=5 key Esc\nf=6 snap frame-6\n");
  EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"ende.con\""});
  auto snaps = run.Snapshots();
  EXPECT_EQ(std::find(snaps.begin(), snaps.end(), "frame-6.png"), snaps.end());  // no sixth key is read
  // Frame 5 still ran to its end: its saw, at column 42, is the last one drawn.
  EXPECT_TRUE(SawAt(run.Snapshot("002-Q8"), 42, run.File("saws.spr"), 1));  // after 001-mxvshow
}

// Centres less than 11 columns apart, and the figure's top above row 51: the window's last column on each
// side, and the first one out, although the rectangles still overlap there.
TEST(Level8, SawContactWindow) {
  struct Case {
    Integer sawColumn;
    Single y;
    bool touches;
  };
  for (Case c : {Case{84, 40, false},
                 {85, 40, true},
                 {100, 40, true},
                 {105, 40, true},
                 {106, 40, false},
                 {95, 50.99f, true},
                 {95, 51, false},
                 {95, 0, true}}) {
    PlayerState player{.x = 100, .y = c.y};
    EXPECT_EQ(SawTouches(c.sawColumn, player), c.touches) << "saw at " << c.sawColumn << ", y " << c.y;
  }
}

TEST(Level8, SawRunsToAndFro) {
  // (Events are taken in file order, so the snapshots are listed frame by frame.)
  SessionResult run = PlayLevel8(
      "f=2 snap frame-1\nf=11 snap frame-10\nf=19 snap frame-18\nf=168 snap frame-167\n"
      "f=169 snap frame-168\nf=337 snap frame-336\nf=338 snap frame-337\nf=338 quit\n");
  std::string sprites = run.File("saws.spr");
  ASSERT_EQ(sprites.size(), 7u + 808u);
  struct Case {
    const char* snap;
    int column, image;
  };
  for (Case c : {Case{"frame-1", 38, 1},
                 {"frame-10", 47, 2},
                 {"frame-18", 55, 1},
                 {"frame-167", 204, 1},
                 {"frame-168", 203, 1},
                 {"frame-336", 35, 2},
                 {"frame-337", 36, 2}}) {
    EXPECT_TRUE(SawAt(run.Snapshot(c.snap), c.column, sprites, c.image)) << c.snap;
  }
}

// Random play from the top of the wall, where the walkthrough jumps off, and from the fall down the
// shaft: no run leaves the figure where it can neither walk nor jump on, and none leaves it in the
// passage where it cannot walk.
TEST(Level8, RandomPlayLeavesNoTrap) {
  const std::vector<SpriteImage> figure = FigureImages(ReadFile(GameDirectory() + "/2quimbo.spr"), 204, 6);
  std::vector<EscapeProbe> probes = RunSeeds(300, [&](std::uint32_t seed) {
    RandomPlay play{.seed = seed, .from = 240 + static_cast<int>(seed % 200), .frames = 200};
    return play.Probe(PlayLevel8(FramesBefore(Walkthrough(), play.from) + play.Script()), figure);
  });
  int passage = 0;
  for (std::size_t i = 0; i < probes.size(); ++i) {
    const EscapeProbe& probe = probes[i];
    EXPECT_FALSE(probe.Trapped()) << "seed " << i + 1 << ": " << probe.Describe();
    if (probe.Ended() || !probe.places[0] || probe.places[0]->y < 176) continue;
    ++passage;
    EXPECT_FALSE(probe.CannotWalk()) << "seed " << i + 1 << ": " << probe.Describe();
  }
  EXPECT_GT(passage, 50);  // the play does reach the passage
}

// The engine in this process on the level's playfield: every fall down the shaft, from any height and at
// any column, ends where the figure can walk on. A hard landing can leave the lower side probes on the
// row of the floor's top; the passage's floor is stepped so that one of them is free there.
TEST(Level8Passage, EveryFallDownTheShaftLandsWhereTheFigureCanWalkOn) {
  const Picture playfield = PlayLevel8("f=1 quit\n").Snapshot("001-mxvshow");
  vpc::Machine& pc = FreshPc();
  SetGraphicsMode();
  std::copy(playfield.pixels.begin(), playfield.pixels.end(), pc.display.frame);
  auto walks = [&](PlayerState player, std::uint8_t shift) {
    pc.keyboard.shift = shift;
    Integer x = player.x;
    WalkPlayer(player);
    pc.keyboard.shift = 0;
    return player.x != x;
  };
  int falls = 0, stuck = 0;
  // From rest (walking off the floor above), and at the top speeds of a fall and of a jump.
  for (Single v : {0.0f, 1.01f, 1.02f}) {
    for (Integer x = 0; x + kPlayerWidth <= 24; ++x) {
      for (int k = 0; k < 12 * 128; ++k) {
        PlayerState player{.x = x, .y = 140 + k / 128.0f, .v = v, .facing = kFacingLeft, .image = 4};
        for (int frame = 0; frame < 300; ++frame) {
          TestGround(player, "");
          if (player.v == 0) break;
          TestHeadroom(player);
        }
        ++falls;
        if (!walks(player, vpc::kLeftShift) && !walks(player, vpc::kRightShift) && ++stuck <= 3) {
          ADD_FAILURE() << "stuck at " << x << "," << player.y << " after a fall from " << 140 + k / 128.0f;
        }
      }
    }
  }
  EXPECT_EQ(stuck, 0) << "of " << falls << " falls";
}

}  // namespace
}  // namespace quimbo::testing
