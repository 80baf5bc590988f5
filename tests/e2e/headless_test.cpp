// The headless virtual PC as tests drive it: key script conditions, snapshots, the time limit.
#include <gtest/gtest.h>

#include "support/session_run.hpp"

namespace quimbo::testing {
namespace {

const std::vector<std::string> kFixtures = {QUIMBO_FIXTURE_DIR "/first.con", QUIMBO_FIXTURE_DIR "/second.con"};

TEST(Headless, EveryProgramThatEndsLeavesASnapshot) {
  SessionResult run = RunSession({.program = "first.con", .keys = "p=second.con key x\n", .programs = kFixtures});
  EXPECT_EQ(run.Snapshots(), (std::vector<std::string>{"001-mxvshow.png", "002-vplay.png", "003-mxvshow.png",
                                                       "004-vplay.png", "005-FIRST.png", "006-SECOND.png"}));
}

TEST(Headless, ScriptEventsWaitForTheirTurnAndCondition) {
  SessionResult run = RunSession({.program = "first.con",
                                  .keys = "t=0 snap start\n"            // before the first step: text mode
                                          "p=second.con snap second\n"  // the hand-over has happened
                                          "t=30 key x\n",               // long after: the key ends the wait
                                  .programs = kFixtures});
  EXPECT_EQ(run.TextSnapshot("start"), std::string(25, '\n'));
  // The hand-over returned the display to a cleared text screen before the next program started.
  EXPECT_EQ(run.TextSnapshot("second"), std::string(25, '\n'));
  double end = run.TimeOf("end 0");
  EXPECT_GE(end, 30.0);
  EXPECT_LT(end, 30.1);
}

TEST(Headless, LimitSwitchesThePcOff) {
  SessionResult run = RunSession({.program = "first.con", .limitSeconds = 20, .programs = kFixtures});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.Has("poweroff"));
  EXPECT_GE(run.TimeOf("poweroff"), 20.0);
  EXPECT_FALSE(run.Has("end 0"));
}

TEST(Headless, QuitEndsTheRunningProgram) {
  SessionResult run = RunSession({.program = "first.con", .keys = "p=second.con quit\n", .programs = kFixtures});
  EXPECT_TRUE(run.Has("poweroff"));
  EXPECT_LT(run.TimeOf("poweroff"), 5.0);
}

TEST(Headless, SameScriptSameRun) {
  SessionOptions options{.program = "first.con", .keys = "t=3.5 key x\n", .programs = kFixtures};
  EXPECT_EQ(RunSession(options).journal, RunSession(options).journal);
}

}  // namespace
}  // namespace quimbo::testing
