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

}  // namespace
}  // namespace quimbo::testing
