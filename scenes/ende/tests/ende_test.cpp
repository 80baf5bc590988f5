// The game-over program played headless: a settings file and a key script in, journal and snapshots out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/screen_checks.hpp"
#include "support/session_run.hpp"

namespace quimbo::testing {
namespace {

const std::string kShowPicture = "run \"mxvshow gameover /g /k /q\"";
const std::string kPlaySound = "run \"vplay gameover /q\"";
const std::string kSetup = "run \"setup\"";

// The levels' program files leave a trace, so a test sees which file really ran.
const std::map<std::string, std::string> kLevels = StandIns({"q1.con", "q3.con", "q7.con", "q8.con", "q9.con"}, true);

SessionResult RunGameOver(const std::optional<std::string>& settings, const std::string& keys,
                          std::map<std::string, std::string> files = kLevels) {
  return RunSession({.program = "ende.con", .keys = keys, .settings = settings, .files = std::move(files)});
}

// What ende itself did to the outside world: the commands it ran, its hand-over, failure and end.
std::vector<std::string> Actions(const SessionResult& run) {
  return run.Events({"run ", "handover ", "fail ", "end "});
}

TEST(GameOver, StartsUpThenContinuesOrStartsANewGame) {
  struct Case {
    const char* settings;
    const char* key;
    bool sound;
    const char* programFile;
  };
  const Case cases[] = {
      {"y\r\nq8\r\n", "1", true, "q8.con"},  // after a loss in q8
      {"y\r\nq8\r\n", "2", true, "q1.con"},
      {"n\r\nq3\r\n", "1", false, "q3.con"},
      {"Y\r\nq9\r\n", "1", false, "q9.con"},  // only a lower-case y means digitised sound
      {"yes\r\nq7\r\n", "2", false, "q1.con"},
      {"y,q7\r\n", "1", true, "q7.con"},        // two items on line 1: the second is the tag
      {"n\r\n../x\r\n", "2", false, "q1.con"},  // a new game does not look at the tag
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + " key " + c.key);
    SessionResult run = RunGameOver(c.settings, std::string("f=1 key ") + c.key + "\n");
    std::vector<std::string> want = {kShowPicture};
    if (c.sound) want.push_back(kPlaySound);
    want.push_back(std::string("handover \"") + c.programFile + "\"");
    EXPECT_EQ(Actions(run), want) << run.journal;
    EXPECT_LT(run.TimeOf("mode graphics"), run.TimeOf(kShowPicture));
    // The staged sound plays: a short tune and the spoken line, a few seconds long.
    if (c.sound) {
      ASSERT_EQ(run.Events("sound \"gameover\" ").size(), 1u) << run.journal;
      const double seconds = std::stod(run.Events("sound \"gameover\" ").front().substr(17));
      EXPECT_GT(seconds, 1.0);
      EXPECT_LT(seconds, 5.0);
    }
    EXPECT_EQ(run.File("ran"), std::string(c.programFile) + "\n");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
  }
}

TEST(GameOver, OtherKeysChangeNothing) {
  std::string keys = "f=1 snap before\n";
  for (const char* key :
       {"5",     "0",    "!",   "a",    "q",    "Space", "Enter", "Esc", "Tab", "Backspace", "Up", "Down", "Left",
        "Right", "Home", "End", "PgUp", "PgDn", "Ins",   "Del",   "F1",  "F2",  "F3",        "F4", "F10"}) {
    keys += std::string("f=1 key ") + key + "\n";
  }
  // Each pass of the menu takes one key, so by the 40th every one of them has been read.
  keys += "f=40 snap after\nf=40 key 4\n";
  SessionResult run = RunGameOver("y\r\nq8\r\n", keys);
  EXPECT_EQ(Actions(run), (std::vector<std::string>{kShowPicture, kPlaySound, "end 0"})) << run.journal;
  EXPECT_TRUE(SameScreen(run.Snapshot("before"), run.Snapshot("after")));
  EXPECT_EQ(run.File("ran"), "");
}

TEST(GameOver, QuitLeavesAClearedTextScreen) {
  SessionResult run = RunGameOver("n\r\nq8\r\n", "f=1 key 4\n");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(Actions(run), (std::vector<std::string>{kShowPicture, "end 0"})) << run.journal;
  auto events = run.Events();
  auto shown = std::find(events.begin(), events.end(), "show \"gameover\"");
  EXPECT_NE(std::find(shown, events.end(), "mode text"), events.end()) << run.journal;
  bool text = false;
  const std::string last = run.EndSnapshot("ENDE", &text);
  ASSERT_TRUE(text) << last;
  const std::string screen = run.TextSnapshot(last);
  EXPECT_EQ(std::count(screen.begin(), screen.end(), '\n'), 25);
  EXPECT_EQ(screen.find_first_not_of('\n'), std::string::npos) << screen;
}

TEST(GameOver, SetupStartsOverWithTheFlagItSet) {
  struct Case {
    const char* settings;
    const char* setupKey;  // j switches digitised sound on, n off
    const char* written;
    bool soundBefore, soundAfter;
  };
  const Case cases[] = {
      {"n\r\nq8\r\n", "j", "y\r\nq8\r\n", false, true},
      {"y\r\nq8\r\n", "n", "n\r\nq8\r\n", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    SessionResult run = RunGameOver(c.settings, std::string("f=1 snap first\nf=1 key 3\np=setup key ") + c.setupKey +
                                                    "\nf=2 snap again\nf=2 key 1\n");
    std::vector<std::string> want = {kShowPicture};
    if (c.soundBefore) want.push_back(kPlaySound);
    want.insert(want.end(), {kSetup, kShowPicture});
    if (c.soundAfter) want.push_back(kPlaySound);
    want.push_back("handover \"q8.con\"");
    EXPECT_EQ(Actions(run), want) << run.journal;
    EXPECT_EQ(run.File("quimbo.cfg"), c.written);
    // The set-up dialogue drew over the screen; the start-up brings the picture back.
    EXPECT_TRUE(SameScreen(run.Snapshot("first"), run.Snapshot("again")));
  }
}

TEST(GameOver, FailuresEndWithTheReportAndRunNothing) {
  struct Case {
    std::optional<std::string> settings;
    const char* message;
    bool pictureShown;
  };
  const Case cases[] = {
      {std::nullopt, "File not found", false},
      {"", "Input past end of file", false},
      {"y\r\n", "Input past end of file", false},  // no tag
      {"y\r\nq4\r\n", "File not found", true},     // a level that is not there
      // The tag becomes a program name: only a bare name in the game directory is taken.
      {"y\r\n../x\r\n", "Bad file name", true},
      {"y\r\n/bin/sh\r\n", "Bad file name", true},
      {"y\r\nlevels\\q8\r\n", "Bad file name", true},
      {"y\r\nc:q8\r\n", "Bad file name", true},
      {"y\r\nnotes\r\n", "Path/File access error", true},  // a file, but not a program
  };
  // Something runnable wherever a path in the tag would lead, so a hand-over that slipped through shows.
  std::map<std::string, std::string> files = kLevels;
  files["../x.con"] = TracingStandIn("../x.con");
  files["notes.con"] = "echo notes.con >> ran\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings.value_or("(no file)"));
    SessionResult run = RunGameOver(c.settings, "f=1 key 1\n", files);
    std::vector<std::string> actions = Actions(run);
    ASSERT_EQ(actions.size(), c.pictureShown ? 4u : 2u) << run.journal;
    EXPECT_EQ(actions.front() == kShowPicture, c.pictureShown);
    EXPECT_TRUE(actions[actions.size() - 2].starts_with(std::string("fail \"") + c.message + "\" ENDE "))
        << run.journal;
    EXPECT_EQ(actions.back(), "end 0");
    EXPECT_EQ(run.File("ran"), "");
    EXPECT_EQ(run.File("../ran"), "");
    EXPECT_EQ(run.exitCode, 0);
    // The graphics mode comes first, so the report stands on the graphics screen.
    bool text = true;
    const std::string last = run.EndSnapshot("ENDE", &text);
    ASSERT_FALSE(last.empty());
    ASSERT_FALSE(text) << last;
    if (!c.pictureShown) {
      Picture screen = run.Snapshot(last);
      EXPECT_TRUE(std::any_of(screen.pixels.begin(), screen.pixels.end(), [](int p) { return p != 0; }));
    }
  }
}

TEST(GameOverPicture, ShowsTheFourCaptions) {
  SessionResult run = RunGameOver("n\r\nq8\r\n", "f=1 snap menu\nf=1 key 4\n");
  Picture screen = run.Snapshot("menu");
  struct Caption {
    std::string text;
    int x, y, colour;
  };
  const Caption captions[] = {
      {"1", 96, 144, 14}, {"Weiterspielen", 120, 144, 15}, {"2", 96, 156, 14}, {"Neues Spiel", 120, 156, 15},
      {"3", 96, 168, 14}, {"Einstellungen", 120, 168, 15}, {"4", 96, 180, 14}, {"Beenden", 120, 180, 15},
  };
  for (const Caption& caption : captions) {
    SCOPED_TRACE(caption.text);
    // Every pixel of each character cell: the glyph in the caption's colour, and nothing else in it.
    EXPECT_TRUE(ShowsCaption(screen, {caption.x, caption.y}, caption.text, caption.colour));
    // Legible: the caption's colour stands out brightly against the box behind it.
    const auto* ink = screen.palette[caption.colour];
    const auto* paper = screen.palette[screen.At(caption.x - 2, caption.y)];
    EXPECT_GT(ink[0] + ink[1] + ink[2] - (paper[0] + paper[1] + paper[2]), 400);
  }
}

}  // namespace
}  // namespace quimbo::testing
