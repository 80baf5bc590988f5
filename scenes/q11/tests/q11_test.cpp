// The ending played headless: the staged program with its palette and pictures, read back through the
// journal and the screen.
#include <gtest/gtest.h>

#include "support/session_run.hpp"

namespace quimbo::testing {
namespace {

TEST(Ending, RunsToTheEnd) {
  SessionResult run = RunSession({.program = "q11.con", .keys = "t=60 key Space\n"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(run.Has("end 0")) << run.journal;
}

}  // namespace
}  // namespace quimbo::testing
