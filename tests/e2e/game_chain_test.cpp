// The whole game as a player goes through it: the staged programs of the game directory, from the launcher
// on, handing over to one another in one headless session driven by one key script.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/key_script.hpp"
#include "support/session_run.hpp"

namespace quimbo::testing {
namespace {

// Each level's part of a script waits for the level to start and counts its frames from there. A Shift key
// still held from the program before is let go first, so that every level starts as a player would.
std::string InLevel(const std::string& program, const std::string& frames) {
  return "p=" + program + " up lshift\np=" + program + " up rshift\n" + frames;
}

std::string Every(int first, int last, int step, const std::string& action) {
  std::string script;
  for (int f = first; f <= last; f += step) script += "f=" + std::to_string(f) + " " + action + "\n";
  return script;
}

// The walkthroughs of the level tests, frame for frame.
// Level 1: walk right to the funnel, knock it down, punch once more for nothing, walk out at the right.
const std::string kWalk1 = "f=5 down rshift\nf=22 up rshift\nf=24 key Enter\nf=26 key Enter\nf=28 down rshift\n";
// Level 2: pick two fruits at the tree on the left, shoot the robot, walk right and shoot the bird, walk out
// from under its drop and wait for it to leave.
const std::string kToTheBird2 =
    "f=5 down lshift\nf=61 up lshift\nf=61 key Space\nf=63 key Space\nf=74 key Enter\n"
    "f=84 down rshift\nf=240 up rshift\nf=338 key Enter\n";
const std::string kWalk2 = kToTheBird2 + "f=474 down lshift\nf=564 up lshift\n";
// Level 3: right over the pit and the rock, out low; along the ledge and up the shelf's steps, hammering Enter.
const std::string kWalk3 =
    "f=1 down rshift\nf=85 key Enter\nf=200 key Enter\nf=420 key Enter\n" + Every(510, 700, 8, "key Enter");
// Level 7: right off the ledge onto the ghost room's roof, then left into its hole and on to the corner.
const std::string kWalk7 = "f=4 down rshift\nf=106 up rshift\nf=218 down lshift\n";
// Level 8: up the steps hopping left, wait for the saw, over the wall, down the shaft, right to the exit.
const std::string kWalk8 = "f=1 down lshift\n" + EachFrame(1, 177, "key Enter") +
                           "f=198 up lshift\nf=243 down lshift\n" + EachFrame(243, 400, "key Enter") +
                           "f=472 up lshift\nf=472 down rshift\n";
// Level 9: onto the left ledge, shoot its monster, hop into the gap, shoot the three below as they come
// back, walk right, hop the right lip and walk out along the floor.
const std::string kToTheLongLedge9 =
    "f=4 down rshift\nf=33 up rshift\nf=104 down lshift\nf=105 up lshift\nf=106 key Space\n"
    "f=208 key Enter\nf=208 down rshift\nf=236 up rshift\n";
const std::string kWalk9 =
    kToTheLongLedge9 + "f=378 key Space\nf=415 key Space\nf=449 key Space\nf=483 down rshift\nf=621 key Enter\n";

// A death in each level, as the level tests lose it.
struct Death {
  int level;
  std::string frames;
};
const std::vector<Death> kDeaths = {
    {1, "f=1 down rshift\nf=25 key a\n"},                       // into the funnel's column: it explodes; a key after
    {2, kToTheBird2 + "f=1100 key a\n"},                        // the bird's drop falls on the player; a key after
    {3, "f=1 down rshift\n"},                                   // into the pit
    {7, "f=4 down rshift\n"},                                   // over the castle wall into its pit
    {8, "f=1 down lshift\n" + EachFrame(1, 210, "key Enter")},  // hopping up into the saw
    {9, kToTheLongLedge9 + "f=330 down lshift\nf=372 key Enter\nf=373 key Enter\n"},  // over the lip to the left
};

std::string Level(int level) { return "q" + std::to_string(level) + ".con"; }
std::string Start(int level) { return "start \"" + Level(level) + "\" Q" + std::to_string(level); }
std::string Handover(const std::string& file) { return "handover \"" + file + "\""; }

const std::string kLauncher = "start \"quimbo\" QUIMBO";
const std::vector<std::string> kPhrase = {"WE ARE GOOD"};

// The launcher's hidden level selection: the level's number typed at its prompt.
std::string Select(int level) { return "t=1 type " + std::to_string(level) + "\nt=1 key Enter\n"; }

struct Chain {
  std::string name;
  std::vector<std::string> arguments;  // the launcher's command line
  std::string settings;                // quimbo.cfg at the start
  std::string keys;
  std::vector<std::string> outline;  // the session's starts, hand-overs, failures and end
  std::string settingsAfter;
  bool sound;                                                // whether the sound player ran
  std::function<void(const SessionResult&)> more = nullptr;  // what else the chain must show
};

// From the launcher's menu, key 1, through the first three levels to the hand-over to level 4, which is no
// program of the game.
Chain FirstThreeLevels(const std::string& name, const std::string& flag) {
  return {
      name,
      {},
      flag + "\r\nq1\r\n",
      "t=1 key Space\nt=1 key 1\n" + InLevel("q1.con", kWalk1) + InLevel("q2.con", kWalk2) + InLevel("q3.con", kWalk3),
      {kLauncher, Handover("q1.con"), Start(1), Handover("q2.con"), Start(2), Handover("q3.con"), Start(3),
       "fail \"File not found\" Q3", "end 0"},
      flag + "\r\nq3\r\n",
      flag == "y"};
}

// Into a level by the hidden selection, lost there, and the game-over menu's key: 1 continues at the level
// its tag names, 2 starts a new game. The level that follows is left at its start. The settings name
// another level than the lost one, so only the level's own tag can lead back into it.
Chain LostThenGameOverKey(const Death& death, char menuKey, const std::string& flag) {
  const int next = menuKey == '1' ? death.level : 1;
  const std::string gameOver = death.level == 1 ? "Ende.con" : "ende.con";  // as the level spells it
  return {"Level" + std::to_string(death.level) + (menuKey == '1' ? "LostAndContinued" : "LostAndNewGame") +
              (flag == "y" ? "Spoken" : "Printed"),
          kPhrase,
          flag + "\r\nq" + std::to_string(death.level == 2 ? 3 : 2) + "\r\n",
          Select(death.level) + InLevel(Level(death.level), death.frames) + "p=ende.con key " + menuKey + "\n" +
              "p=" + Level(next) + " quit\n",
          {kLauncher, Handover(Level(death.level)), Start(death.level), Handover(gameOver),
           "start \"" + gameOver + "\" ENDE", Handover(Level(next)), Start(next)},
          flag + "\r\nq" + std::to_string(death.level) + "\r\n",
          flag == "y"};
}

std::vector<Chain> Chains() {
  std::vector<Chain> chains = {
      FirstThreeLevels("MenuKeyOneThroughLevels1To3Printed", "n"),
      FirstThreeLevels("MenuKeyOneThroughLevels1To3Spoken", "y"),
      {"HiddenSelectionSevenThroughLevels7To9",
       kPhrase,
       "y\r\nq1\r\n",
       Select(7) + InLevel("q7.con", kWalk7) + InLevel("q8.con", kWalk8) + InLevel("q9.con", kWalk9),
       {kLauncher, Handover("q7.con"), Start(7), Handover("q8.con"), Start(8), Handover("q9.con"), Start(9),
        "fail \"File not found\" Q9", "end 0"},
       "y\r\nq9\r\n",
       true},
      // The ending shows all its captions before it takes the key typed at its start, and leaves the
      // settings as they were.
      {"HiddenSelectionElevenIntoTheEnding",
       kPhrase,
       "n\r\nq3\r\n",
       Select(11) + "p=q11.con key Space\n",
       {kLauncher, Handover("q11.con"), "start \"q11.con\" Q11", "end 0"},
       "n\r\nq3\r\n",
       false,
       [](const SessionResult& run) {
         EXPECT_GT(run.TimeOf("end") - run.TimeOf("start \"q11.con\""), 50.4);
         EXPECT_TRUE(run.Events("run ").empty());
       }},
  };
  for (std::size_t i = 0; i < kDeaths.size(); ++i) {
    chains.push_back(LostThenGameOverKey(kDeaths[i], '1', i % 2 == 0 ? "n" : "y"));
  }
  chains.push_back(LostThenGameOverKey(kDeaths.back(), '2', "n"));
  return chains;
}

void PrintTo(const Chain& chain, std::ostream* out) { *out << chain.name; }

class GameChain : public ::testing::TestWithParam<Chain> {};

TEST_P(GameChain, RunsItsCourseAndReplaysToTheSameJournal) {
  const Chain& chain = GetParam();
  SessionOptions options{
      .program = "quimbo", .arguments = chain.arguments, .keys = chain.keys, .settings = chain.settings};
  const auto started = std::chrono::steady_clock::now();
  SessionResult run = RunSession(options);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
  std::printf("%s: %.2f s of real time for %.1f s of the session\n", chain.name.c_str(), took.count(),
              run.TimesOf("").empty() ? 0.0 : run.TimesOf("").back());

  EXPECT_EQ(run.exitCode, 0) << run.errors;
  std::vector<std::string> outline;
  for (const std::string& event : run.Events({"start ", "handover ", "fail ", "end "})) {
    outline.push_back(event.starts_with("fail ") ? event.substr(0, event.rfind(' ')) : event);  // without its address
  }
  EXPECT_EQ(outline, chain.outline) << run.journal;
  EXPECT_EQ(run.File("quimbo.cfg"), chain.settingsAfter);
  EXPECT_EQ(!run.Events("run \"vplay ").empty(), chain.sound);
  if (chain.more) chain.more(run);

  EXPECT_EQ(RunSession(options).journal, run.journal);
}

INSTANTIATE_TEST_SUITE_P(Game, GameChain, ::testing::ValuesIn(Chains()),
                         [](const ::testing::TestParamInfo<Chain>& param) { return param.param.name; });

}  // namespace
}  // namespace quimbo::testing
