// Level 3 played headless: key scripts in, journal and snapshots out.
#include <gtest/gtest.h>

#include "support/session_run.hpp"

namespace quimbo::testing {
namespace {

TEST(Level3, Starts) {
  SessionResult run = RunSession({.program = "q3.con", .keys = "f=30 snap a\nf=30 quit\n"});
  EXPECT_EQ(run.exitCode, 0) << run.errors;
}

}  // namespace
}  // namespace quimbo::testing
