// Programs of the game handing over to one another in one session.
#include <gtest/gtest.h>

#include <string>

#include "support/session_run.hpp"

namespace quimbo::testing {
namespace {

// Level 8 lost to the saw, continued from the game-over menu with key 1: level 8 starts again.
TEST(Chain, SawDeathThroughGameOverBackIntoLevel8) {
  std::string keys = "f=1 down lshift\n";
  for (int f = 1; f <= 210; ++f) keys += "f=" + std::to_string(f) + " key Enter\n";  // hop up into the saw
  keys +=
      "p=ende.con up lshift\n"
      "p=ende.con key 1\n"
      "p=q8.con quit\n";
  SessionResult run = RunSession({.program = "q8.con", .keys = keys, .settings = "y\r\nq1\r\n"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  std::vector<std::string> chain;
  for (const std::string& e : run.Events()) {
    if (e.starts_with("start ") || e.starts_with("handover ") || e.starts_with("run ")) chain.push_back(e);
  }
  EXPECT_EQ(chain, (std::vector<std::string>{
                       "start \"q8.con\" Q8",
                       "run \"mxvshow bkg6 /k /g /q\"",
                       "run \"vplay crack /q\"",
                       "handover \"ende.con\"",
                       "start \"ende.con\" ENDE",
                       "run \"mxvshow gameover /g /k /q\"",
                       "run \"vplay gameover /q\"",
                       "handover \"q8.con\"",
                       "start \"q8.con\" Q8",
                   }));
  EXPECT_EQ(run.File("quimbo.cfg"), "y\r\nq8\r\n");
}

// The launcher's hidden level selection with 11 reaches the ending, which runs to its end on a key and
// leaves the settings file as it was.
TEST(Chain, HiddenLevelSelectionElevenIntoTheEnding) {
  const std::string settings = "n\r\nq3\r\n";
  SessionResult run = RunSession({.program = "quimbo",
                                  .arguments = {"WE ARE GOOD"},
                                  .keys = "t=1 type 11\nt=1 key Enter\np=q11.con key Space\n",
                                  .settings = settings});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  std::vector<std::string> chain;
  for (const std::string& e : run.Events()) {
    if (e.starts_with("start ") || e.starts_with("handover ") || e.starts_with("run ") || e.starts_with("fail ") ||
        e.starts_with("end ")) {
      chain.push_back(e);
    }
  }
  EXPECT_EQ(chain, (std::vector<std::string>{"start \"quimbo\" QUIMBO", "handover \"q11.con\"", "start \"q11.con\" Q11",
                                             "end 0"}));
  // The key typed at its start waits in the buffer: the ending shows all its captions, then takes it.
  EXPECT_GT(run.TimeOf("end") - run.TimeOf("start \"q11.con\""), 50.4);
  EXPECT_EQ(run.File("quimbo.cfg"), settings);
}

}  // namespace
}  // namespace quimbo::testing
