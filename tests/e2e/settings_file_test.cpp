// The settings file through everything that can happen to it while a level writes it: the PC switched off at
// any moment, a full disk, many sessions in one game directory, files that are no regular files, a link.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/session_run.hpp"
#include "support/test_files.hpp"

namespace quimbo::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kFixtures = {QUIMBO_FIXTURE_DIR "/first.con", QUIMBO_FIXTURE_DIR "/second.con"};
const std::string kOld = "y\r\nq8\r\n";
const std::string kNew = "y\r\nt1\r\n";  // as first.con's hand-shake writes it

int Count(const std::vector<std::string>& events, std::string_view event) {
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

TEST(SettingsFile, SwitchedOffAtAnyMomentOfTheHandshakeItIsTheOldOrTheNewFile) {
  // The hand-shake takes about 8.2 ms of virtual time: two opens, a read, two writes and two closes.
  bool sawOld = false, sawNew = false;
  for (int tenths = 0; tenths <= 100; ++tenths) {
    double limit = tenths / 10000.0;
    SessionResult run =
        RunSession({.program = "first.con", .settings = kOld, .limitSeconds = limit, .programs = kFixtures});
    std::string file = run.File("quimbo.cfg");
    EXPECT_TRUE(file == kOld || file == kNew) << "off at " << limit << " s: \"" << file << "\"";
    sawOld = sawOld || file == kOld;
    sawNew = sawNew || file == kNew;
  }
  EXPECT_TRUE(sawOld && sawNew);
}

// Runs `line` through the shell in the run's game directory, in place of a program.
SessionResult RunShell(const std::string& line, const std::string& settings = kOld) {
  return RunSession({.program = "run.sh",
                     .keys = "p=second.con key x\n",
                     .settings = settings,
                     .files = {{"run.sh", "#!/bin/sh\n" + line + "\n"}},
                     .programs = kFixtures});
}

TEST(SettingsFile, AFailedWriteReportsDiskFullAndKeepsTheOldFile) {
  // The picture show that first.con runs after its hand-shake stands in for a second program of the session
  // that finds the disk full: a file size limit of 512 bytes, and a sound flag that makes the new file longer.
  // (The limit comes after the session's memory has been made, which it would bound too.)
  const std::string old = std::string(600, 'y') + "\r\nold\r\n";
  SessionResult run = RunSession(
      {.program = "first.con",
       .settings = kOld,
       .files = {{"mxvshow", "#!/bin/sh\nprintf '" + std::string(600, 'y') +
                                 "\\r\\nold\\r\\n' > quimbo.cfg\ntrap '' XFSZ\nulimit -f 1\nexec ./first.con\n"}},
       .programs = kFixtures});
  EXPECT_NE(run.errors.find("Disk full in module FIRST"), std::string::npos) << run.errors;
  EXPECT_EQ(run.File("quimbo.cfg"), old);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(fs::path(run.directory) / "game")) {
    if (entry.path().filename().string().starts_with("quimbo.cfg.")) left.push_back(entry.path().filename());
  }
  EXPECT_EQ(left, std::vector<std::string>{}) << "no temporary file stays behind";
}

TEST(SettingsFile, TwentySessionsInOneDirectoryEachReadAWholeFile) {
  SessionResult run = RunShell(
      "for round in 1 2 3; do\n"
      "  for i in $(seq 20); do ./first.con > /dev/null 2>&1 & done\n"
      "  wait\n"
      "done");
  std::vector<std::string> events = run.Events();
  EXPECT_EQ(Count(events, "handover \"Second.con\""), 60) << run.journal;
  EXPECT_EQ(run.Events("fail ").size(), 0u) << run.journal;
  EXPECT_EQ(run.File("quimbo.cfg"), kNew);
}

TEST(SettingsFile, OnlyRegularFilesAreRead) {
  struct Case {
    const char* what;
    const char* setUp;
    const char* program;
  };
  const Case cases[] = {
      {"settings file a FIFO", "rm quimbo.cfg; mkfifo quimbo.cfg", "first.con"},
      {"settings file a link to /dev/zero", "rm quimbo.cfg; ln -s /dev/zero quimbo.cfg", "first.con"},
      {"settings file a directory", "rm quimbo.cfg; mkdir quimbo.cfg", "first.con"},
      {"sprite file a FIFO", "rm saws.spr; mkfifo saws.spr", "q8.con"},
      {"sprite file a link to /dev/zero", "rm saws.spr; ln -s /dev/zero saws.spr", "q8.con"},
  };
  for (const Case& c : cases) {
    // A program that blocks is stopped after a while: its exit code then is timeout's 124.
    SessionResult run = RunShell(std::string(c.setUp) + "; exec timeout 20 ./" + c.program);
    EXPECT_EQ(run.exitCode, 0) << c.what << "\n" << run.errors;
    EXPECT_EQ(run.Events("fail \"File not found\"").size(), 1u) << c.what << "\n" << run.journal;
  }
}

TEST(SettingsFile, ALinkIsReplacedNotItsTarget) {
  SessionResult run = RunShell(
      "mkdir ../elsewhere; printf 'y\\r\\nq8\\r\\n' > ../elsewhere/target.cfg; rm quimbo.cfg;"
      "ln -s ../elsewhere/target.cfg quimbo.cfg; exec ./first.con");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(ReadFile(run.directory + "/elsewhere/target.cfg"), kOld);
  fs::path settings = fs::path(run.directory) / "game" / "quimbo.cfg";
  EXPECT_FALSE(fs::is_symlink(settings));
  EXPECT_EQ(ReadFile(settings.string()), kNew);
}

}  // namespace
}  // namespace quimbo::testing
