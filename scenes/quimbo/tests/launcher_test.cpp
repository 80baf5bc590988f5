// The launcher as a player meets it: headless sessions of the staged game directory, driven by key
// scripts, read back through the journal and the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/bad_files.hpp"
#include "support/screen_checks.hpp"
#include "support/session_run.hpp"

namespace {

using quimbo::testing::BadFiles;
using quimbo::testing::EndsInReport;
using quimbo::testing::ImageOfSpriteFile;
using quimbo::testing::Picture;
using quimbo::testing::RunSession;
using quimbo::testing::RunWithBadFiles;
using quimbo::testing::ScreenSampling;
using quimbo::testing::SessionResult;
using quimbo::testing::ShowsCaption;
using quimbo::testing::ShowsImage;
using quimbo::testing::SpriteImage;
using quimbo::testing::StandIn;

constexpr char kPrinted[] = "n\r\nq1\r\n";
constexpr char kSpoken[] = "y\r\nq1\r\n";

const std::string kDorekus = "run \"mxvshow dorekus /q /k /g /Fpfade /d10 /n1\"";
const std::string kTitle = "run \"mxvshow quimbo /x10 /y5 /k /q /g /Frandom\"";
const std::string kJingle = "run \"vplay q-q /q\"";
const std::string kMenuPicture = "run \"mxvshow intro /q /g /k\"";

// Where Quimbo stands and where his words appear.
constexpr int kImageX = 120, kImageY = 33;
constexpr int kTextRow = 10, kTextColumn = 26;
constexpr int kTextX = 200, kTextY = 72;  // the cell's top-left pixel

std::vector<std::string> Runs(const SessionResult& run) { return run.Events("run "); }

// The frames of "introspr.spr" as the launcher's table holds them: one per 4962-byte slot.
std::vector<SpriteImage> IntroFrames(const SessionResult& run) {
  std::vector<SpriteImage> frames;
  for (int k = 1; k <= 3; ++k) frames.push_back(ImageOfSpriteFile(run.File("introspr.spr"), 4962, k));
  return frames;
}

// Which frame stands at Quimbo's place: 1 to 3, or 0 for none.
int FrameOnScreen(const Picture& screen, const std::vector<SpriteImage>& frames) {
  for (std::size_t k = 0; k < frames.size(); ++k) {
    if (ShowsImage(screen, frames[k], {kImageX, kImageY})) return static_cast<int>(k) + 1;
  }
  return 0;
}

// True when the screen shows `utf8` at Quimbo's words as PrintAt leaves it: every cell wholly replaced,
// the glyph in colour 15 on colour 0.
bool ShowsText(const Picture& screen, const std::string& utf8) {
  return ShowsCaption(screen, quimbo::testing::TextCell(kTextRow, kTextColumn), utf8, 15, 0);
}

const std::vector<std::string> kIntroTexts = {
    "Hallo!",         "Ich bin",        "der Quimbo",     "Bitte wähle   ",
    "eine der      ", "untenstehenden", "Möglichkeiten ", "aus           ",
};

// The intro text at row 10, column 26, or "" when none of them is there.
std::string TextOnScreen(const Picture& screen) {
  for (const std::string& text : kIntroTexts) {
    if (ShowsText(screen, text)) return text;
  }
  return "";
}

// What the screen showed during the intro, sampled every 25 ms: a run of equal samples is one state, from
// its first sample to the first sample of the next state.
constexpr double kSampleStep = 0.025;

struct Seen {
  int frame;
  std::string text;
  double from, until;
};

ScreenSampling IntroSampling(double from) { return {.from = from, .to = from + 14, .step = kSampleStep}; }

std::vector<Seen> SeenStates(const SessionResult& run, double from) {
  const std::vector<SpriteImage> frames = IntroFrames(run);
  using State = std::pair<int, std::string>;
  std::vector<Seen> states;
  for (const auto& span : IntroSampling(from).Spans<State>(run, [&](const Picture& screen) {
         return State{FrameOnScreen(screen, frames), TextOnScreen(screen)};
       })) {
    states.push_back({span.state.first, span.state.second, span.from, span.until});
  }
  return states;
}

// One state of the intro's screen and how long it stands: `seconds` of waits, plus the length of
// `sound` when a spoken line plays meanwhile. A state of no time at all may pass between two samples.
struct Step {
  int frame;
  std::string text;
  double seconds;
  std::string sound = "";
};

// The length that vplay journalled for a sound: `sound "intro1" 0.812345`.
double SoundLength(const SessionResult& run, const std::string& name) {
  std::vector<std::string> sounds = run.Events("sound \"" + name + "\" ");
  if (sounds.empty()) return -1;
  return std::stod(sounds[0].substr(sounds[0].rfind(' ') + 1));
}

// Follows the expected steps through the states seen; a wait ends at the first clock tick after its
// time, so a state may stand up to a tick (about 55 ms) longer, and sampling blurs each end.
void ExpectSteps(const SessionResult& run, const std::vector<Seen>& seen, const std::vector<Step>& steps) {
  constexpr double kTick = 65536.0 / 1193180.0;
  constexpr double kCommand = 0.06;  // a sound player's run costs a little besides its sound
  std::size_t at = 0;
  while (at < seen.size() && seen[at].frame == 0 && seen[at].text.empty()) ++at;  // the picture alone
  for (const Step& step : steps) {
    SCOPED_TRACE("frame " + std::to_string(step.frame) + " with \"" + step.text + "\"");
    bool instant = step.seconds == 0 && step.sound.empty();
    if (at < seen.size() && seen[at].frame == step.frame && seen[at].text == step.text) {
      double lasted = seen[at].until - seen[at].from;
      double want = step.seconds;
      double slack = kTick + 2 * kSampleStep;
      if (!step.sound.empty()) {
        double length = SoundLength(run, step.sound);
        ASSERT_GE(length, 0) << "no sound \"" << step.sound << "\" in the journal";
        want += length;
        slack += kCommand;
      }
      EXPECT_GE(lasted, want - kSampleStep);
      EXPECT_LE(lasted, want + slack);
      ++at;
    } else {
      ASSERT_TRUE(instant) << "seen instead: frame " << (at < seen.size() ? seen[at].frame : -1) << " with \""
                           << (at < seen.size() ? seen[at].text : "") << "\"";
    }
  }
  // Then the picture comes back, and nothing of the intro stays on it.
  ASSERT_LT(at, seen.size());
  EXPECT_EQ(seen[at].frame, 0);
  EXPECT_EQ(seen[at].text, "");
}

// The splash holds for the second its /d10 asks, so it is still on the screen half a second after it appears.
TEST(LauncherIntro, TheSplashStandsForASecondBeforeTheTitle) {
  SessionResult run = RunSession({.program = "quimbo", .keys = "t=0.6 snap splash\nt=3 quit\n", .settings = kPrinted});
  const double shown = run.TimeOf("show \"dorekus\"");
  ASSERT_GE(shown, 0) << run.journal;
  EXPECT_LE(shown, 0.1);
  EXPECT_GE(run.TimeOf(kTitle), shown + 1.0);
  Picture splash = run.Snapshot("splash"), held = run.Snapshot("001-mxvshow"), title = run.Snapshot("002-mxvshow");
  EXPECT_EQ(splash.pixels, held.pixels);
  EXPECT_NE(splash.pixels, title.pixels);
}

TEST(LauncherIntro, PrintedLinesStandBesideQuimboForTheirTimes) {
  constexpr double kKey = 5;
  SessionResult run = RunSession({.program = "quimbo",
                                  .keys = "t=5 key Space\n" + IntroSampling(kKey).Script() + "t=20 key 5\n",
                                  .settings = kPrinted});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(Runs(run), (std::vector<std::string>{kDorekus, kTitle, kMenuPicture, kMenuPicture}));
  // The title stays until the key.
  EXPECT_GE(run.TimeOf(kMenuPicture), kKey);

  std::vector<Seen> seen = SeenStates(run, kKey);
  ExpectSteps(run, seen,
              {
                  {2, "", 0},
                  {2, "Hallo!", 0.7},
                  {1, "Hallo!", 0.3},
                  {3, "Hallo!", 0.5},
                  {1, "Hallo!", 0.3},
                  {2, "Hallo!", 0},
                  {2, "Ich bin", 0.7},
                  {2, "der Quimbo", 0.9},
                  {1, "der Quimbo", 0.3},
                  {3, "der Quimbo", 0.4},
                  {2, "der Quimbo", 0},
                  {2, "Bitte wähle   ", 1.0},
                  {2, "eine der      ", 0.8},
                  {2, "untenstehenden", 1.1},
                  {2, "Möglichkeiten ", 1.0},
                  {2, "aus           ", 0},
                  {1, "aus           ", 0.3},
                  {3, "aus           ", 0.4},
                  {2, "aus           ", 1.4},
                  {3, "aus           ", 0},
              });
  // Quimbo appears after the first wait; from the picture to the picture again the intro's waits take
  // 10.6 s, each up to a tick longer, besides the little that drawing and the picture show cost.
  auto first = std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.frame != 0; });
  ASSERT_NE(first, seen.end());
  std::vector<double> pictures = run.TimesOf(kMenuPicture);
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_GE(first->from, pictures[0] + 0.5);
  double intro = pictures[1] - pictures[0];
  std::printf("printed intro: %.3f s from the picture to the picture again\n", intro);
  EXPECT_GE(intro, 10.6);
  EXPECT_LE(intro, 10.6 + 16 * 0.055 + 0.1);
}

TEST(LauncherIntro, SpokenLinesAreTheSoundPlayersAndNothingIsPrinted) {
  constexpr double kKey = 5;
  SessionResult run = RunSession({.program = "quimbo",
                                  .keys = "t=5 key Space\n" + IntroSampling(kKey).Script() + "t=20 key 5\n",
                                  .settings = kSpoken});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(Runs(run), (std::vector<std::string>{kDorekus, kTitle, kJingle, kMenuPicture, "run \"vplay intro1 /q\"",
                                                 "run \"vplay intro2 /q\"", "run \"vplay intro3 /q\"", kMenuPicture}));
  EXPECT_LT(run.TimeOf(kJingle), kKey);
  EXPECT_GE(run.TimeOf(kMenuPicture), kKey);

  std::vector<Seen> seen = SeenStates(run, kKey);
  for (const Seen& s : seen) EXPECT_EQ(s.text, "") << "printed at " << s.from;
  ExpectSteps(run, seen,
              {
                  {2, "", 0, "intro1"},
                  {1, "", 0.3},
                  {3, "", 0.5},
                  {1, "", 0.3},
                  {2, "", 0, "intro2"},
                  {1, "", 0.3},
                  {3, "", 0.4},
                  {2, "", 0, "intro3"},
                  {1, "", 0.3},
                  {3, "", 0.4},
                  {2, "", 1.4},
                  {3, "", 0},
              });
}

// Only a flag of exactly "y" chooses the sound player; the key typed during the intro waits for the menu.
TEST(LauncherIntro, SoundFlagChoosesTheForm) {
  struct Case {
    std::string settings;
    bool spoken;
  };
  for (const Case& c : std::vector<Case>{{"y\r\nq1\r\n", true},
                                         {"y,n\r\n", true},
                                         {"Y\r\nq1\r\n", false},
                                         {"yes\r\nq1\r\n", false},
                                         {"n\r\nq3\r\n", false}}) {
    SCOPED_TRACE(c.settings);
    SessionResult run = RunSession({.program = "quimbo", .keys = "t=1 key Space\nt=1 key 5\n", .settings = c.settings});
    std::vector<std::string> runs = c.spoken ? std::vector<std::string>{kDorekus,
                                                                        kTitle,
                                                                        kJingle,
                                                                        kMenuPicture,
                                                                        "run \"vplay intro1 /q\"",
                                                                        "run \"vplay intro2 /q\"",
                                                                        "run \"vplay intro3 /q\"",
                                                                        kMenuPicture}
                                             : std::vector<std::string>{kDorekus, kTitle, kMenuPicture, kMenuPicture};
    EXPECT_EQ(Runs(run), runs);
    EXPECT_EQ(run.Events().back(), "end 0");
    EXPECT_EQ(run.exitCode, 0);
  }
}

const std::vector<std::string> kThroughTheIntro = {kDorekus, kTitle, kMenuPicture, kMenuPicture};

TEST(LauncherMenu, KeyOneStartsTheFirstLevelAndOtherKeysDoNothing) {
  SessionResult run = RunSession({.program = "quimbo",
                                  .keys = "t=1 key Space\n"
                                          "t=20 key F1\nt=20 key Up\nt=20 key x\nt=20 key Enter\nt=20 key 6\n"
                                          "t=21 key 1\n",
                                  .settings = kPrinted,
                                  .files = {{"q1.con", StandIn()}}});
  EXPECT_EQ(Runs(run), kThroughTheIntro);
  std::vector<std::string> events = run.Events();
  auto handover = std::find(events.begin(), events.end(), "handover \"q1.con\"");
  ASSERT_NE(handover, events.end());
  EXPECT_GE(run.TimeOf("handover"), 21);
  // The display is back in the text mode before the level starts.
  ASSERT_NE(handover + 1, events.end());
  EXPECT_EQ(*(handover + 1), "mode text");
}

TEST(LauncherMenu, KeyTwoPrintsAetschOverThePictureUntilItIsShownAgain) {
  SessionResult run = RunSession({.program = "quimbo",
                                  .keys = "t=1 key Space\n"
                                          "t=20 snap menu\n"
                                          "t=20 key 2\nt=20.5 snap aetsch\n"
                                          "t=21 key 2\nt=21.5 snap aetsch-again\n"
                                          "t=22 key 3\np=setup key Esc\nt=26 snap after-setup\n"
                                          "t=26 key 2\nt=26 key 4\np=readme key Esc\nt=30 snap after-readme\n"
                                          "t=30 key 5\n",
                                  .settings = kPrinted});
  EXPECT_EQ(Runs(run), (std::vector<std::string>{kDorekus, kTitle, kMenuPicture, kMenuPicture, "run \"setup\"",
                                                 kMenuPicture, "run \"readme\"", kMenuPicture}));
  EXPECT_TRUE(run.Has("setup unchanged"));
  EXPECT_TRUE(run.Has("readme page 1"));

  Picture menu = run.Snapshot("menu");
  Picture aetsch = run.Snapshot("aetsch");
  EXPECT_TRUE(ShowsText(aetsch, "Ätsch!"));
  EXPECT_FALSE(ShowsText(menu, "Ätsch!"));
  // Nothing else of the screen changes, and a second key 2 prints it again at the same place.
  int changed = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      bool inText = y >= kTextY && y < kTextY + 8 && x >= kTextX && x < kTextX + 6 * 8;
      if (!inText && aetsch.At(x, y) != menu.At(x, y)) ++changed;
    }
  }
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(run.Snapshot("aetsch-again").pixels, aetsch.pixels);
  // After set-up and read-me the picture is shown anew, in its palette, without the text.
  for (const char* name : {"after-setup", "after-readme"}) {
    SCOPED_TRACE(name);
    Picture again = run.Snapshot(name);
    EXPECT_TRUE(quimbo::testing::SameScreen(again, menu));
  }
}

TEST(LauncherMenu, KeyFiveClearsTheScreenAndEndsInTextMode) {
  SessionResult run = RunSession({.program = "quimbo", .keys = "t=1 key Space\nt=20 key 5\n", .settings = kPrinted});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(Runs(run), kThroughTheIntro);
  std::vector<std::string> events = run.Events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], "mode text");
  EXPECT_EQ(events.back(), "end 0");
  EXPECT_GE(run.TimeOf("end"), 20);
  bool text = true;
  std::string last = run.EndSnapshot("QUIMBO", &text);
  ASSERT_FALSE(last.empty());
  ASSERT_FALSE(text);
  Picture screen = run.Snapshot(last);
  EXPECT_EQ(std::count(screen.pixels.begin(), screen.pixels.end(), 0), 320 * 200);
}

// The phrase on the command line opens the level selection before anything else: no settings file and
// no sprite file are there, and the display stays in the text mode.
TEST(LauncherLevelSelection, AsksUntilALevelFromOneToElevenAndHandsOverToIt) {
  struct Case {
    std::string name;
    std::vector<std::string> arguments;
    std::vector<std::string> lines;  // typed at the prompts
    std::string outcome;             // the last event but the end
    int prompts;
    int redos;
  };
  const std::string kNoSettings = "fail \"File not found\" QUIMBO";
  for (const Case& c : std::vector<Case>{
           {"lower case", {"we are good"}, {"7"}, "handover \"q7.con\"", 1, 0},
           {"text around it",
            {"-w", "cheat=We", "Are", "Goodies"},
            {"0", "12", "-5", "11"},
            "handover \"q11.con\"",
            4,
            0},
           {"not a number", {"WE ARE GOOD"}, {"zehn", "10"}, "handover \"q10.con\"", 2, 1},
           {"a level that is not there", {"we are good"}, {"4"}, "fail \"File not found\" QUIMBO", 1, 0},
           // two blanks are not the phrase: a normal start, which needs the settings file
           {"two blanks", {"we  are good"}, {}, kNoSettings, 0, 0},
       }) {
    SCOPED_TRACE(c.name);
    std::string keys;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      keys += "t=" + std::to_string(i + 1) + " type " + c.lines[i] + "\nt=" + std::to_string(i + 1) + " key Enter\n";
    }
    SessionResult run = RunSession({.program = "quimbo",
                                    .arguments = c.arguments,
                                    .keys = keys,
                                    .settings = std::nullopt,
                                    .leaveOut = {"introspr.spr", "q4.con"},
                                    .files = quimbo::testing::StandIns({"q7.con", "q10.con", "q11.con"})});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Events("mode graphics").empty());
    EXPECT_TRUE(Runs(run).empty());
    std::vector<std::string> outcome = run.Events(c.outcome.substr(0, c.outcome.find(' ')));
    ASSERT_EQ(outcome.size(), 1u);
    EXPECT_TRUE(outcome[0].starts_with(c.outcome)) << outcome[0];
    EXPECT_GE(run.TimeOf(c.outcome), static_cast<double>(c.lines.size()));

    std::string screen = run.TextSnapshot(run.EndSnapshot("QUIMBO"));
    auto count = [&](const std::string& what) {
      int n = 0;
      for (std::size_t at = screen.find(what); at != std::string::npos; at = screen.find(what, at + 1)) ++n;
      return n;
    };
    EXPECT_EQ(count("Level(1-10): "), c.prompts) << screen;
    EXPECT_EQ(count("Redo from start"), c.redos) << screen;
    for (const std::string& line : c.lines) EXPECT_NE(screen.find("Level(1-10): " + line), std::string::npos) << line;
  }
}

// Failures end the launcher with the report; those of the settings file come before the mode changes.
TEST(LauncherFailures, ReportStandsInTheModeOfTheMoment) {
  for (const BadFiles& bad : {BadFiles{.leaveOut = {"quimbo.cfg"}},
                              BadFiles{.files = {{"quimbo.cfg", ""}}, .message = "Input past end of file"},
                              BadFiles{.leaveOut = {"introspr.spr"}, .graphics = true},
                              BadFiles{.files = {{"introspr.spr", std::string("\xFD\0\0\0\0\x10\x00\x38\x00", 9)}},
                              .message = "Bad file mode",
                              .graphics = true}}) {
    SessionResult run = RunWithBadFiles({.program = "quimbo", .keys = "t=5 key Space\n", .settings = kPrinted}, bad);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(EndsInReport(run, bad, "QUIMBO"));
    EXPECT_EQ(run.Events().back(), "end 0");
    EXPECT_NE(run.errors.find(bad.message + " in module QUIMBO   at address "), std::string::npos) << run.errors;
    if (bad.graphics) {
      // The sprites are loaded with the title on the screen, before the key is waited for.
      EXPECT_EQ(Runs(run), (std::vector<std::string>{kDorekus, kTitle}));
      EXPECT_LT(run.TimeOf("fail"), 5);
    } else {
      EXPECT_NE(run.TextSnapshot(run.EndSnapshot("QUIMBO")).find(bad.message + " in module QUIMBO"), std::string::npos);
    }
  }
}

}  // namespace
