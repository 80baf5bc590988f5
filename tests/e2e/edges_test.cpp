// The session's edges as a hostile caller sets them: bad limits and scripts, a foreign machine, closed
// standard descriptors, texts that try to forge journal lines. Each ends in a clear report or runs as usual.
#include <gtest/gtest.h>

#include <string>

#include "pc/machine.hpp"
#include "support/session_run.hpp"

namespace quimbo::testing {
namespace {

const std::vector<std::string> kFixtures = {QUIMBO_FIXTURE_DIR "/first.con", QUIMBO_FIXTURE_DIR "/second.con"};

// Runs `line` through the shell in the run's game directory, in place of a program.
SessionResult RunShell(const std::string& line, const std::string& keys = "p=second.con key x\n",
                       std::map<std::string, std::string> files = {}) {
  files["run.sh"] = "#!/bin/sh\n" + line + "\n";
  return RunSession({.program = "run.sh", .keys = keys, .files = files, .programs = kFixtures});
}

TEST(SessionEdges, ValuesOutOfRangeAndForeignMachinesEndInAReport) {
  struct Case {
    std::string line;
    const char* keys;
    const char* report;
  };
  const Case cases[] = {
      {"VPC_LIMIT=inf exec ./first.con", "", "VPC_LIMIT must be a number of seconds"},
      {"VPC_LIMIT=1e19 exec ./first.con", "", "VPC_LIMIT must be a number of seconds"},
      {"VPC_LIMIT=nan exec ./first.con", "", "VPC_LIMIT must be a number of seconds"},
      {"exec ./first.con", "t=1e30 key x\n", "line 1: bad time 1e30"},
      {"exec ./first.con", "t=1 snap ../x\n", "line 1: a snapshot name is a bare name"},
      {"exec ./first.con", "t=1 snap a/b\n", "line 1: a snapshot name is a bare name"},
      {": > empty; VPC_FD=7 exec ./first.con 7<>empty", "", "VPC_FD=7 is not a virtual PC of this kind"},
      {"head -c 1000000 /dev/zero > big; VPC_FD=7 exec ./first.con 7<>big", "",
       "VPC_FD=7 is not a virtual PC of this kind"},
      {"head -c " + std::to_string(sizeof(vpc::Machine)) + " /dev/zero > zeros; VPC_FD=7 exec ./first.con 7<>zeros", "",
       "VPC_FD=7 is not a virtual PC of this kind"},
      {"VPC_FD=x exec ./first.con", "", "the virtual PC of this session is gone"},
      {"VPC_FD=9 exec ./first.con", "", "the virtual PC of this session is gone"},
  };
  for (const Case& c : cases) {
    SessionResult run = RunShell(c.line, c.keys);
    EXPECT_EQ(run.exitCode, 3) << c.line << "\n" << run.errors;
    EXPECT_NE(run.errors.find(c.report), std::string::npos) << c.line << "\n" << run.errors;
    EXPECT_EQ(run.journal, "") << c.line;
  }
}

// The 1e30 case above once became a wrapped time; its neighbours at the top of the range still work.
TEST(SessionEdges, TheLongestLimitIsAccepted) {
  SessionResult run = RunShell("VPC_LIMIT=3153600000 exec ./first.con");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(run.Has("end 0")) << run.journal;
}

TEST(SessionEdges, ClosedStandardDescriptorsChangeNothing) {
  const std::string usual = RunShell("exec ./first.con").journal;
  ASSERT_NE(usual.find("end 0"), std::string::npos);
  for (const char* closed : {"0<&-", "1>&-", "2>&-", "0<&- 1>&- 2>&-"}) {
    SessionResult run = RunShell(std::string("exec ./first.con ") + closed);
    EXPECT_EQ(run.exitCode, 0) << closed << "\n" << run.errors;
    EXPECT_EQ(run.journal, usual) << closed;
  }
}

TEST(SessionEdges, TextsInTheJournalNeverStartALine) {
  SessionResult run = RunShell("exec ./vplay \"$(printf 'x\\n0.000000 end 99\\r\\033')\" /q");
  EXPECT_EQ(run.exitCode, 1) << run.errors;
  EXPECT_EQ(run.Events(), (std::vector<std::string>{"badname \"x\\x0A0.000000 end 99\\x0D\\x1B\""})) << run.journal;
}

}  // namespace
}  // namespace quimbo::testing
