// End-to-end test support: a game directory with files left out or spoilt, and the failure report that
// the program must end in.
//
//   for (const BadFiles& bad : {BadFiles{.leaveOut = {"monster.spr"}},
//                               BadFiles{.files = {{"expl.spr", "\xFD"}}, .message = "Bad file mode"}}) {
//     EXPECT_TRUE(EndsInReport(RunWithBadFiles(options, bad), bad, "Q1"));
//   }
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/session_run.hpp"

namespace quimbo::testing {

struct BadFiles {
  std::vector<std::string> leaveOut = {};         // "quimbo.cfg" too: no settings file at all
  std::map<std::string, std::string> files = {};  // spoilt contents, the settings' too
  std::string message = "File not found";         // the failure report's
  bool graphics = false;                          // the report comes after the switch to the graphics mode
};

// The session of `options` in a game directory with the faults of `bad`.
SessionResult RunWithBadFiles(SessionOptions options, const BadFiles& bad);

// The run ended in one failure report, of `bad`'s message from `module`, in the mode of its moment (the
// graphics mode was set before it or not), and handed over to nothing.
::testing::AssertionResult EndsInReport(const SessionResult& run, const BadFiles& bad, const std::string& module);

}  // namespace quimbo::testing
