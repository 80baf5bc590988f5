/*
 * Checks how a game program takes its command line, runs outside commands, hands over and ends.
 * The ways out run as death tests in a forked child and exit with 0 even on failure, so the report
 * or the state left behind tells what happened. Display and speaker state is shared between the
 * two processes: the parent reads there what the child did.
 */
#include "common/program.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "common/display.hpp"
#include "common/drawing.hpp"
#include "common/timing.hpp"
#include "pc/clock.hpp"
#include "pc/palette.hpp"
#include "pc/session.hpp"
#include "pc/speaker.hpp"
#include "support/fresh_pc.hpp"

namespace quimbo {
namespace {

TEST(CommandLine, SkipsLeadingBlanksAndRaisesLetters) {
  testing::FreshPc();
  // The literal is split because f is a hex digit and would otherwise become part of the \x84
  // escape.
  static char name[] = "quimbo", arg[] =
                                     "  abc D\x84"
                                     "f ";
  char* argv[] = {name, arg, nullptr};
  StartGameProgram(2, argv, "QUIMBO");
  EXPECT_EQ(CommandLine(),
            "ABC D\x84"
            "F ");  // only a to z change
}

class ProgramTest : public testing::PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    testing::FreshDirectory(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
};

TEST_F(ProgramTest, HandOverAcceptsOnlyABareNameHere) {
  struct Case {
    const char* name;
    const char* message;
  };
  // A directory part, dots alone or an empty name is refused as a name; a bare name passes that
  // test and fails when no such file is found.
  for (Case c : {Case{"../x", "Bad file name"},
                 {"/bin/sh", "Bad file name"},
                 {"sub\\q8.con", "Bad file name"},
                 {"..", "Bad file name"},
                 {"", "Bad file name"},
                 {"q9.con", "File not found"},
                 {"q4", "File not found"}}) {
    EXPECT_EXIT(HandOverTo(c.name), ::testing::ExitedWithCode(0), testing::ReportPattern(c.message)) << c.name;
  }
  testing::WriteFile("plain.con", "not a program");
  // The name matches plain.con despite its capitals, so the failure is about access and not a
  // missing file.
  EXPECT_EXIT(HandOverTo("PLAIN.CON"), ::testing::ExitedWithCode(0), testing::ReportPattern("Path/File access error"));
}

TEST_F(ProgramTest, FailureReportStandsOnTheScreen) {
  SetGraphicsMode();
  // Anchored at both ends, the pattern allows nothing but the report on the child's error output.
  EXPECT_EXIT(
      {
        ImageTable none(1, 4);
        DrawImage(-1, 0, none, 0);
      },
      ::testing::ExitedWithCode(0), "^Illegal function call in module TEST     at address [0-9A-F]{4}:[0-9A-F]{4}\n$");
}

TEST_F(ProgramTest, EndReturnsTheDisplayToTheStartUpModeWithNothingOfItsPictureOrPalette) {
  SetGraphicsMode();
  SetPixel(5, 5, 9);
  SetPaletteColour(9, 0x3F0000);
  EXPECT_EXIT({ EndProgram(); }, ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(pc->display.mode.load(), vpc::Mode::StartupText);
  // Read straight from the frame, since ReadPixel would fail now that graphics mode has ended.
  EXPECT_EQ(pc->display.frame[5 * vpc::kScreenWidth + 5], 0);
  EXPECT_EQ(std::memcmp(pc->display.palette, vpc::kDefaultPalette, sizeof vpc::kDefaultPalette), 0);
}

// A long tone queued right before the way out stops where the way out begins, before the load time of the next
// program, the closing of files or the report can pass.
TEST_F(ProgramTest, EveryWayOutSilencesTheSpeakerFirst) {
  // A script without commands ends with 0, the code expected of the other ways out too; it needs
  // the execute permission to be started.
  testing::WriteFile("next.con", "#!/bin/sh\n");
  chmod("next.con", 0755);
  struct Case {
    const char* way;
    void (*leave)();
  };
  for (Case c : {Case{"hand-over", [] { HandOverTo("next.con"); }},
                 {"end", [] { EndProgram(); }},
                 {"failure report", [] { StopWithError("Disk full"); }}}) {
    SetGraphicsMode();
    PlayTone(1000, 16);  // 528 steps, about 0.9 s
    // Taken before the child is forked, while the long tone still has most of its steps ahead.
    // From this step on nothing may sound.
    std::uint64_t leaving = vpc::ToneStep();
    EXPECT_EXIT(c.leave(), ::testing::ExitedWithCode(0), "") << c.way;
    vpc::Tone tone{};
    EXPECT_FALSE(vpc::ToneAt(pc->speaker, leaving, tone)) << c.way;
    EXPECT_LE(pc->speaker.endStep.load(), leaving) << c.way;
  }
}

TEST_F(ProgramTest, OutsideCommandKeepsTheProgramsMode) {
  SetGraphicsMode();
  RunCommand("true");
  EXPECT_EXIT(RunCommand(std::string(125, 'x')), ::testing::ExitedWithCode(0),
              testing::ReportPattern("Illegal function call"));
  RunCommand("no-such-command-anywhere 2>/dev/null");  // only the interpreter complains
  // ReadPixel stops the program outside graphics mode, so getting a value back shows that the mode
  // outlived the commands.
  EXPECT_EQ(ReadPixel(0, 0), 0);
}

}  // namespace
}  // namespace quimbo
