// Level 1 played headless: key scripts in, journal and snapshots out.
#include <gtest/gtest.h>

#include <string>

#include "support/session_run.hpp"

namespace quimbo::testing {
namespace {

const std::string kStandIn = "#!/bin/sh\nexit 0\n";

SessionResult PlayLevel1(const std::string& keys, const std::string& settings = "n\r\nq9\r\n") {
  return RunSession({.program = "q1.con",
                     .keys = keys,
                     .settings = settings,
                     .files = {{"q2.con", kStandIn}, {"ende.con", kStandIn}}});
}

TEST(Level1, EscapeHandsOverToTheGameOverProgram) {
  SessionResult run = PlayLevel1("f=5 key Esc\n");
  EXPECT_EQ(run.Events("handover"), std::vector<std::string>{"handover \"Ende.con\""}) << run.journal;
  EXPECT_EQ(run.File("quimbo.cfg"), "n\r\nq1\r\n");
}

}  // namespace
}  // namespace quimbo::testing
