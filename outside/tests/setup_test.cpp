// setup driven by a key script, as a player answers it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "shared_pc.hpp"
#include "support/saved_display.hpp"
#include "support/session_run.hpp"

namespace outside::testing {
namespace {

namespace fs = std::filesystem;
using quimbo::testing::RunSession;
using quimbo::testing::SessionResult;

// A session of its own in which setup is the first program, with a key script and a settings file (or none).
quimbo::testing::SessionOptions Options(const std::string& keys, const std::optional<std::string>& settings) {
  quimbo::testing::SessionOptions options;
  options.program = "setup";
  options.keys = keys;
  options.settings = settings;
  options.limitSeconds = 10;
  return options;
}

// Each case runs a session of its own and compares the settings file byte for byte with the
// expected one. An answer writes flag and tag on two lines of their own, whatever the layout was
// before: "y,q5" followed by "q2" becomes "n" and "q5", and the old second line is gone. Esc
// leaves even odd spacing alone.
TEST(Setup, WritesTheAnsweredFlagAndKeepsTheTag) {
  struct Case {
    const char* keys;
    // Without a value there is no settings file, before or after the run.
    std::optional<std::string> before, after;
    const char* event;
  };
  // J and Y both mean yes, in either case. The script with x, F1 and Enter shows that other keys
  // are passed over until an answer comes.
  const Case cases[] = {
      {"p=setup key j", "n\r\nq3\r\n", "y\r\nq3\r\n", "setup \"y\""},
      {"p=setup key N", "y\r\nq8\r\n", "n\r\nq8\r\n", "setup \"n\""},
      {"p=setup key Y", "n\r\nq2\r\n", "y\r\nq2\r\n", "setup \"y\""},
      {"p=setup key y", std::nullopt, "y\r\nq1\r\n", "setup \"y\""},               // created
      {"p=setup key n", "y,q5\r\nq2\r\n", "n\r\nq5\r\n", "setup \"n\""},           // the second item
      {"p=setup key n", "\"y\"\r\n\"q\r\n7\"\r\n", "n\r\nq1\r\n", "setup \"n\""},  // an unusable tag
      {"p=setup key x\np=setup key F1\np=setup key Enter\np=setup key J", "n\r\nq7\r\n", "y\r\nq7\r\n", "setup \"y\""},
      {"p=setup key Esc", "  Y ,\r\n\r\n", "  Y ,\r\n\r\n", "setup unchanged"},  // untouched, as it is
      {"p=setup key Esc", std::nullopt, std::nullopt, "setup unchanged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + std::string(" on ") + (c.before ? *c.before : "no file"));
    SessionResult run = RunSession(Options(c.keys, c.before));
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(run.Has(c.event)) << run.journal;
    EXPECT_FALSE(run.Has("poweroff")) << run.journal;
    const fs::path settings = fs::path(run.directory) / "game" / "quimbo.cfg";
    // Stops here on a mismatch, as the content can only be compared when the file is there. For
    // Esc without a file it also shows that none was created.
    ASSERT_EQ(fs::exists(settings), c.after.has_value());
    if (c.after) {
      EXPECT_EQ(run.File("quimbo.cfg"), *c.after);
    }
    // Nothing under the name with ".new" added may be left in the directory, also when setup
    // changed nothing.
    EXPECT_FALSE(fs::exists(settings.string() + ".new"));
  }
}

TEST(Setup, RewritesTheSettingsFileUnderTheNameItHas) {
  quimbo::testing::SessionOptions options = Options("p=setup key n", std::nullopt);
  // The file is given under its upper-case name and no lower-case one is supplied, so setup has to
  // find it without regard to case.
  options.files = {{"QUIMBO.CFG", "y\r\nq9\r\n"}};
  SessionResult run = RunSession(options);
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.File("QUIMBO.CFG"), "n\r\nq9\r\n");
  // Where file names are case-sensitive, writing under the lower-case name would leave two
  // settings files with different answers.
  EXPECT_FALSE(fs::exists(fs::path(run.directory) / "game" / "quimbo.cfg"));
}

TEST(Setup, AsksInGermanAndSaysWhatItDid) {
  SessionResult run = RunSession(Options("p=setup key j", "n\r\nq3\r\n"));
  const std::string screen = run.TextSnapshot("001-setup");
  // The flag "n" gives "aus" as the present state and the key j gives "an" in the last text. Both
  // are looked for in the same snapshot, so the question must still be on the screen when the
  // result appears.
  for (const char* text : {"Digitalisierte Klänge abspielen?", "Zurzeit: aus", "J = ja", "N = nein",
                           "Esc = nichts ändern", "Gespeichert: digitalisierte Klänge an."}) {
    EXPECT_NE(screen.find(text), std::string::npos) << text << " in\n" << screen;
  }
}

// Both switch to text mode; the caller gets its mode, picture and palette back.
TEST(Setup, SetupAndReadmeGiveTheCallerItsScreenBack) {
  for (const char* program : {"setup", "readme"}) {
    SCOPED_TRACE(program);
    // A fresh PC for each program keeps the first one's journal from satisfying the check for the
    // second.
    SharedPc pc;
    vpc::Display& display = pc.Machine().display;
    DrawCallerPicture(display);
    auto before = std::make_unique<SavedDisplay>();
    SaveDisplay(display, *before);
    std::string keys = "p=" + std::string(program) + " key Esc\n";
    // Run returns only after the program has ended, so the display is no longer changing when it
    // is compared.
    ASSERT_EQ(pc.Run({program}, keys), 0) << pc.Errors();
    // Proves that the program did leave graphics mode; one that never touched the display would
    // pass the comparisons below.
    EXPECT_NE(pc.Journal().find("mode text"), std::string::npos) << pc.Journal();
    EXPECT_EQ(display.mode.load(), vpc::Mode::Graphics);
    EXPECT_EQ(std::memcmp(display.frame, before->frame, sizeof before->frame), 0);
    EXPECT_EQ(std::memcmp(display.palette, before->palette, sizeof before->palette), 0);
  }
}

}  // namespace
}  // namespace outside::testing
