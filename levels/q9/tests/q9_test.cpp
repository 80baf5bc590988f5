// Level 9 played headless: key scripts in, journal and snapshots out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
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

const std::string kStandIn = "#!/bin/sh\nexit 0\n";
constexpr int kShotColour = 10;

// A key script as (frame, action) events; several may share a frame and keep their order.
using Script = std::vector<std::pair<int, std::string>>;

std::string Keys(Script script) {
  std::stable_sort(script.begin(), script.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string keys;
  for (const auto& [frame, action] : script) keys += "f=" + std::to_string(frame) + " " + action + "\n";
  return keys;
}

template <typename T>
std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// "q10.con" is no program of the game, so reaching it ends in a failure report; "ende.con" stands in.
SessionResult PlayLevel9(const std::string& keys, const std::string& settings = "n\r\nq1\r\n",
                         std::vector<std::string> leaveOut = {}, std::map<std::string, std::string> files = {}) {
  files.emplace("ende.con", kStandIn);
  return RunSession({.program = "q9.con",
                     .keys = keys,
                     .settings = settings,
                     .leaveOut = std::move(leaveOut),
                     .files = std::move(files)});
}

// The way down: walk off the start ledge onto the left ledge, turn and shoot its monster, wait there
// until the three monsters below have walked to the right, hop the lip into the gap, land on the long
// ledge, shoot the three monsters as they come back, walk right, hop the right lip and walk along the
// floor to the exit.
const Script kWalkthrough = {{4, "down rshift"}, {33, "up rshift"},  {104, "down lshift"}, {105, "up lshift"},
                             {106, "key Space"}, {208, "key Enter"}, {208, "down rshift"}, {236, "up rshift"},
                             {378, "key Space"}, {415, "key Space"}, {449, "key Space"},   {483, "down rshift"},
                             {621, "key Enter"}};

// The monster that the walkthrough shoots first: monster 1, killed on the left ledge.
const Script kFirstKill(kWalkthrough.begin(), kWalkthrough.begin() + 5);

Script SnapEachFrame(int first, int last) {
  Script snaps;
  for (int f = first; f <= last; ++f) snaps.push_back({f, "snap s" + std::to_string(f)});
  return snaps;
}

// The column of the leftmost monster whose picture stands on the screen with its top at row y, or -1.
int MonsterColumn(const Picture& screen, const std::string& sprites, int y) {
  int column = -1;
  for (int image = 1; image <= 4; ++image) {
    std::optional<Place> place = FindImage(screen, ImageOfSpriteFile(sprites, 204, image));
    if (place && place->y == y && (column < 0 || place->x < column)) column = place->x;
  }
  return column;
}

bool ShotOnScreen(const Picture& screen) {
  return std::find(screen.pixels.begin(), screen.pixels.end(), kShotColour) != screen.pixels.end();
}

// The tones of one kill: 16 pairs falling from 200 Hz to 50 Hz, each with its note 50 times higher.
std::vector<std::string> KillTones() {
  std::vector<std::string> tones;
  for (int f = 200; f >= 50; f -= 10) {
    tones.push_back("tone " + std::to_string(f) + " 1");
    tones.push_back("tone " + std::to_string(50 * f) + " 1");
  }
  return tones;
}

// The frames from `first` to the last snapshot that shows the shot (a figure may hide it for a frame).
int ShotLifeInFrames(const SessionResult& run, int first, int last) {
  int seen = first - 1;
  for (int f = first; f <= last; ++f) {
    if (ShotOnScreen(run.Snapshot("s" + std::to_string(f)))) seen = f;
  }
  return seen - first + 1;
}

TEST(Level9, PlaysThroughToLevel10FromEveryShiftedScript) {
  for (int shift : {-3, 0, 3}) {
    SessionResult run = PlayLevel9(ShiftFrames(Keys(kWalkthrough), shift), "n\r\nq1\r\n", {}, {{"q10.con", kStandIn}});
    EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"q10.con\""}) << "shift " << shift;
    EXPECT_EQ(run.Events("tone 200 1").size(), 4u) << "shift " << shift;  // four monsters shot on the way
  }
}

TEST(Level9, LevelTenIsNoProgramOfTheGame) {
  SessionResult run = PlayLevel9(Keys(kWalkthrough));
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(run.Has("run \"mxvshow bkg7 /k /g /q\""));
  auto fails = run.Events("fail");
  ASSERT_EQ(fails.size(), 1u) << run.journal;
  EXPECT_TRUE(fails[0].starts_with("fail \"File not found\" Q9")) << fails[0];
  EXPECT_TRUE(run.Events("handover").empty());
  EXPECT_EQ(run.File("quimbo.cfg"), "n\r\nq9\r\n");
}

TEST(Level9, ShotKillsAMonsterThatIsNeverSeenAgain) {
  SessionResult run =
      PlayLevel9(Keys(kFirstKill + SnapEachFrame(100, 130) + Script{{300, "snap s300"}, {300, "quit"}}));
  // The firing sweep, then the kill's 16 pairs of tones right after it.
  auto tones = run.Events("tone");
  ASSERT_GE(tones.size(), 11u + 32u);
  EXPECT_EQ(tones[0], "tone 1000 3");
  EXPECT_EQ(tones[10], "tone 2000 3");
  EXPECT_EQ(std::vector<std::string>(tones.begin() + 11, tones.begin() + 43), KillTones());
  EXPECT_EQ(tones.size(), 43u);

  const std::string sprites = run.File("2monster.spr");
  int lastSeen = 0, column = -1;
  for (int f = 100; f <= 130; ++f) {
    int x = MonsterColumn(run.Snapshot("s" + std::to_string(f)), sprites, 50);
    if (x < 0 || x > 60) break;  // monster 1 walks the left ledge, columns 0 to 50
    lastSeen = f;
    column = x;
  }
  ASSERT_GT(lastSeen, 100);
  ASSERT_LT(lastSeen, 130);
  // Its box is cleared at once, the shot with it, and it is drawn no more.
  Picture after = run.Snapshot("s" + std::to_string(lastSeen + 1));
  for (int y = 50; y < 70; ++y) {
    for (int x = column - 1; x < column + 11; ++x) EXPECT_EQ(after.At(x, y), 0) << x << "," << y;
  }
  EXPECT_FALSE(ShotOnScreen(after));
  int later = MonsterColumn(run.Snapshot("s300"), sprites, 50);
  EXPECT_TRUE(later < 0 || later > 60) << later;
}

TEST(Level9, ShotRunsOutAfterThreeSecondsOnTheClock) {
  // Fired on the start ledge, facing right, it bounces about the top of the screen and meets no monster.
  SessionResult run = PlayLevel9("t=2 key Space\nt=4.9 snap flying\nt=5.2 snap ended\nt=5.2 quit\n");
  double fired = run.TimeOf("tone 1000 3");
  ASSERT_GE(fired, 2.0);
  ASSERT_LT(fired, 2.1);
  EXPECT_TRUE(ShotOnScreen(run.Snapshot("flying")));
  EXPECT_FALSE(ShotOnScreen(run.Snapshot("ended")));
  EXPECT_EQ(run.Events("tone").size(), 11u);  // the sweep, and no kill
  EXPECT_TRUE(run.Events("handover").empty());
}

TEST(Level9, EveryKillSlowsTheFrames) {
  // Each kill multiplies the draws per figure by 1.3: a 3-second shot then lives fewer frames than one
  // fired before any kill, although one figure fewer is drawn. With the count unchanged it would live
  // about 7/6 as many.
  SessionResult before = PlayLevel9(Keys(Script{{3, "key Space"}, {200, "quit"}} + SnapEachFrame(4, 199)));
  SessionResult after =
      PlayLevel9(Keys(kFirstKill + Script{{200, "key Space"}, {400, "quit"}} + SnapEachFrame(201, 399)));
  ASSERT_EQ(after.Events("tone").size(), 11u + 32u + 11u);
  int lifeBefore = ShotLifeInFrames(before, 4, 199);
  int lifeAfter = ShotLifeInFrames(after, 201, 399);
  EXPECT_GT(lifeBefore, 140);
  EXPECT_LT(lifeAfter, lifeBefore);
}

TEST(Level9, OneShotKillsTwoMonstersInOneFrame) {
  // Dropped straight onto the long ledge, the figure turns left and fires just as two of its monsters
  // cross each other; a third one then walks into it.
  SessionResult run = PlayLevel9(
      Keys({{1, "down rshift"}, {61, "up rshift"}, {153, "down lshift"}, {154, "up lshift"}, {155, "key Space"}}));
  auto tones = run.Events("tone");
  std::vector<std::string> twice = KillTones() + KillTones();
  ASSERT_GE(tones.size(), 11u + twice.size());
  EXPECT_EQ(std::vector<std::string>(tones.begin() + 11, tones.begin() + 11 + 64), twice);
  EXPECT_NE(tones[11 + 64], "tone 200 1");  // no third kill
}

// The monster on the left ledge walks into a figure that has dropped onto it and does not shoot.
const Script kCaught = {{4, "down rshift"}, {33, "up rshift"}};

TEST(Level9, MonsterContactWithDigitisedSoundPlaysOhNo) {
  SessionResult run = PlayLevel9(Keys(kCaught), "y\r\nq1\r\n");
  auto events = run.Events();
  auto ohno = std::find(events.begin(), events.end(), "run \"vplay ohno /q\"");
  ASSERT_NE(ohno, events.end()) << run.journal;
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("tone"); }), 0);
  EXPECT_EQ(std::find(ohno, events.end(), "handover \"ende.con\"") - ohno, 2);  // right after the sound
  EXPECT_EQ(run.File("quimbo.cfg"), "y\r\nq9\r\n");
}

TEST(Level9, MonsterContactWithoutDigitisedSoundPlaysTheFallingTones) {
  SessionResult run = PlayLevel9(Keys(kCaught), "Y\r\nq1\r\n");
  auto tones = run.Events("tone");
  ASSERT_EQ(tones.size(), 151u);
  for (int i = 0; i < 151; ++i) EXPECT_TRUE(tones[i].starts_with("tone " + std::to_string(200 - i) + " ")) << tones[i];
  EXPECT_TRUE(run.Events("run \"vplay").empty());
  EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"ende.con\""});
}

// Down on the long ledge, the figure walks left, hopping, over the lip and into the pit at the bottom left.
const Script kFall = Script(kWalkthrough.begin(), kWalkthrough.begin() + 8) +
                     Script{{330, "down lshift"}, {372, "key Enter"}, {373, "key Enter"}};

TEST(Level9, FallDeathWithDigitisedSound) {
  SessionResult run = PlayLevel9(Keys(kFall), "y\r\nq1\r\n");
  auto events = run.Events();
  auto fall = std::find(events.begin(), events.end(), "run \"vplay fall /q\"");
  ASSERT_NE(fall, events.end()) << run.journal;
  EXPECT_EQ(std::find(fall, events.end(), "handover \"ende.con\"") - fall, 2);
  EXPECT_FALSE(run.Has("run \"vplay ohno /q\""));
}

TEST(Level9, FallDeathWithoutDigitisedSound) {
  SessionResult run = PlayLevel9(Keys(kFall));
  auto tones = run.Events("tone");
  auto sweep = std::find(tones.begin(), tones.end(), "tone 999 3");  // after the shot's and the kill's tones
  ASSERT_NE(sweep, tones.end());
  EXPECT_EQ(tones.end() - sweep, 800 + 1 + 151);
  EXPECT_TRUE(run.Events("run \"vplay").empty());
  EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"ende.con\""});
}

TEST(Level9, EscapeHandsOverAtTheTopOfTheNextFrame) {
  SessionResult run = PlayLevel9("f=5 key Esc\nf=6 snap frame-6\n");
  EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"ende.con\""});
  auto snaps = run.Snapshots();
  EXPECT_EQ(std::find(snaps.begin(), snaps.end(), "frame-6.png"), snaps.end());  // no sixth key is read
}

TEST(Level9, BadFilesEndInTheFailureReport) {
  // The settings are read in the start-up text mode, the sprite files in the graphics mode.
  for (const BadFiles& bad : {BadFiles{.leaveOut = {"quimbo.cfg"}},
                              BadFiles{.files = {{"2monster.spr", std::string("\xFD\0\0\0\0\x30\x03", 7)}},
                              .message = "Bad file mode",
                              .graphics = true}}) {
    SessionResult run =
        RunWithBadFiles({.program = "q9.con", .settings = "n\r\nq1\r\n", .files = StandIns({"ende.con"})}, bad);
    EXPECT_TRUE(EndsInReport(run, bad, "Q9"));
    EXPECT_FALSE(run.Has("run \"mxvshow bkg7 /k /g /q\"")) << bad.message;
  }
}

TEST(Level9, WithoutItsPictureTheFigureFallsThroughAnEmptyScreen) {
  // The picture viewer's failure stops nothing: the level plays on a screen without ledges.
  SessionResult run = PlayLevel9("", "y\r\nq1\r\n", {"bkg7.pcx"});
  EXPECT_TRUE(run.Has("run \"mxvshow bkg7 /k /g /q\""));
  EXPECT_FALSE(run.Has("show \"bkg7\""));
  EXPECT_TRUE(run.Events("fail").empty());
  EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"ende.con\""});
}

// Seeded random play: a few hundred runs of random walking, jumping and shooting, each followed by
// holding right Shift and pressing Enter every frame. From anywhere on the screen that way leads down
// and right to the exit, so a run that neither reaches it nor dies on the way has found a trap.
TEST(Level9, RandomPlayIsNeverTrapped) {
  constexpr int kWayOut = 900;
  std::vector<PlayEnd> ends = RunSeeds(320, [](std::uint32_t seed) {
    const int randomFrames = 100 + static_cast<int>(seed * 7919 % 600);
    RandomPlay play{.seed = seed, .frames = randomFrames, .keys = {"Enter", "Space"}, .bothShifts = true};
    const int wayOut = 1 + randomFrames, end = wayOut + kWayOut;
    Script script = {{wayOut, "down rshift"}, {end, "quit"}};
    for (int f = wayOut; f < end; ++f) script.push_back({f, "key Enter"});
    std::string keys = play.Keys() + Keys(script);
    return EndOf(seed, keys, PlayLevel9(keys, "n\r\nq1\r\n", {}, {{"q10.con", kStandIn}}));
  });
  EXPECT_TRUE(EachHandedOver(ends));
}

}  // namespace
}  // namespace quimbo::testing
