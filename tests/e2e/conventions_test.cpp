// Two test programs on a headless virtual PC: the settings hand-shake, a picture, tones, a digitised
// sound, missing outside data and a hand-over, as the journal and the snapshots record them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/session_run.hpp"

namespace quimbo::testing {
namespace {

const std::vector<std::string> kFixtures = {QUIMBO_FIXTURE_DIR "/first.con", QUIMBO_FIXTURE_DIR "/second.con"};

SessionResult RunFirst(const std::string& settings, const std::string& keys = "p=second.con key x\n") {
  return RunSession({.program = "first.con", .keys = keys, .settings = settings, .programs = kFixtures});
}

// The events of the game programs, without the lines the outside programs add of their own.
std::vector<std::string> GameEvents(const SessionResult& run) {
  std::vector<std::string> events = run.Events();
  std::erase_if(events, [](const std::string& e) {
    for (const char* kind : {"start ", "mode ", "run ", "tone ", "silence", "handover ", "fail ", "end "}) {
      if (e.starts_with(kind)) return false;
    }
    return true;
  });
  return events;
}

TEST(Conventions, EveryStepOfTheTwoProgramsIsInTheJournal) {
  SessionResult run = RunFirst("y\r\nq8\r\n");
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(GameEvents(run), (std::vector<std::string>{
                                 "start \"first.con\" FIRST",
                                 "mode graphics",
                                 "run \"mxvshow testcard /k /g /q\"",
                                 "tone 440 33",
                                 "tone 0 16",
                                 "tone 880 66",
                                 "run \"vplay testbeep /q\"",
                                 "run \"mxvshow nothere /k /g /q\"",
                                 "run \"vplay nothere /q\"",
                                 "handover \"Second.con\"",  // the last tone has ended: nothing to silence
                                 "mode text",
                                 "start \"Second.con\" SECOND",
                                 "mode graphics",
                                 "mode text",
                                 "end 0",
                             }));
  EXPECT_TRUE(run.Has("show \"testcard\""));
  EXPECT_EQ(run.Events("sound \"testbeep\" 0.25").size(), 1u) << run.journal;
  EXPECT_EQ(run.File("quimbo.cfg"), "y\r\nt1\r\n");
  // The program ran on after the picture that is not there: its screen still shows the test card.
  // (Its top left shows the message of the picture show.)
  Picture first = run.Snapshot("005-FIRST");
  EXPECT_EQ(first.At(100, 150), 1);
  EXPECT_EQ(first.At(250, 150), 4);
  EXPECT_EQ(first.palette[200][1], 0);  // magenta
  // The next program starts afresh and shows only its own drawing, in the default palette.
  Picture second = run.Snapshot("006-SECOND");
  EXPECT_EQ(second.At(100, 150), 0);
  EXPECT_EQ(second.At(250, 150), 0);
  EXPECT_NE(second.palette[200][1], 0);
}

TEST(Conventions, OnlyTheFlagYChoosesDigitisedSound) {
  for (const char* line1 : {"Y", "yes", "n", "\"y\",n"}) {
    SessionResult run = RunFirst(std::string(line1) + "\r\nq8\r\n");
    bool digitised = std::string(line1) == "\"y\",n";
    EXPECT_EQ(run.Has("run \"vplay testbeep /q\""), digitised) << line1;
    // The flag is written back as it was read: the first item, without its quotes.
    EXPECT_EQ(run.File("quimbo.cfg"), std::string(digitised ? "y" : line1) + "\r\nt1\r\n") << line1;
  }
}

TEST(Conventions, MissingSettingsFileStopsTheProgramInTextMode) {
  SessionResult run = RunSession({.program = "first.con", .settings = std::nullopt, .programs = kFixtures});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.Events("fail \"File not found\" FIRST").size() == 1) << run.journal;
  EXPECT_TRUE(run.Events("mode").empty());  // it stopped before it switched the display
  EXPECT_NE(run.TextSnapshot("001-FIRST").find("File not found in module FIRST    at address "), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(run.directory + "/game/quimbo.cfg"));  // nothing was written
}

TEST(Conventions, EmptySettingsFileIsLeftAsItWas) {
  SessionResult run = RunFirst("");
  EXPECT_EQ(run.Events("fail").size(), 1u);
  EXPECT_TRUE(run.Events("fail")[0].starts_with("fail \"Input past end of file\" FIRST"));
  EXPECT_EQ(run.File("quimbo.cfg"), "");
}

}  // namespace
}  // namespace quimbo::testing
