/*
 * Checks the settings file handshake, the timed wait and the key wait on a virtual PC. The
 * settings tests run in a fresh directory named after the test, so the relative name quimbo.cfg
 * means that test's own copy, and they compare its bytes after the call. Waits are measured on the
 * session clock of a PC started at a chosen time of day.
 */
#include "common/conventions.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/keys.hpp"
#include "common/timing.hpp"
#include "pc/clock.hpp"
#include "pc/keyboard.hpp"
#include "support/fresh_pc.hpp"

namespace quimbo {
namespace {

class SettingsTest : public testing::PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    testing::FreshDirectory(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
};

TEST_F(SettingsTest, HandshakeRewritesTheFileAsFlagAndTag) {
  struct Case {
    std::string before;
    std::string flag;
  };
  // The flag is the first item of the file: cut at a comma or line end, freed of quotes and outer
  // blanks, its letter case kept. The last case has no line end at all.
  for (const Case& c : {Case{"y\r\nanything\r\nmore\r\n", "y"},
                        {"y,n\r\nq3\r\n", "y"},
                        {"\"Y\"\r\n", "Y"},
                        {"  n  \r\n", "n"},
                        {"yes", "yes"}}) {
    testing::WriteFile("quimbo.cfg", c.before);
    EXPECT_EQ(SettingsHandshake("q8"), c.flag) << c.before;
    EXPECT_EQ(testing::ReadFile("quimbo.cfg"), c.flag + "\r\nq8\r\n") << c.before;
  }
}

TEST_F(SettingsTest, ReadFormsWriteNothing) {
  testing::WriteFile("quimbo.cfg", "y,q7\r\nq3\r\n");
  EXPECT_EQ(ReadSoundFlag(), "y");
  Settings settings = ReadSettings();
  EXPECT_EQ(settings.soundFlag, "y");
  EXPECT_EQ(settings.levelTag, "q7");  // the second item, which here is on line 1
  EXPECT_EQ(testing::ReadFile("quimbo.cfg"), "y,q7\r\nq3\r\n");
}

TEST_F(SettingsTest, FailuresLeaveTheFileAsItWas) {
  // A failure also exits with 0, so the report text is what tells one outcome from another.
  EXPECT_EXIT(SettingsHandshake("q8"), ::testing::ExitedWithCode(0), testing::ReportPattern("File not found"));
  EXPECT_FALSE(std::filesystem::exists("quimbo.cfg"));
  testing::WriteFile("quimbo.cfg", "   \r\n");
  EXPECT_EXIT(ReadSettings(), ::testing::ExitedWithCode(0), testing::ReportPattern("Input past end of file"));
  testing::WriteFile("quimbo.cfg", "");
  EXPECT_EXIT(SettingsHandshake("q8"), ::testing::ExitedWithCode(0), testing::ReportPattern("Input past end of file"));
  EXPECT_EQ(testing::ReadFile("quimbo.cfg"), "");
  testing::WriteFile("quimbo.cfg", "y\r\n");
  // One item is enough for the flag alone, while the full settings need two: the same file passes
  // here and fails in the next call.
  EXPECT_EQ(ReadSoundFlag(), "y");
  EXPECT_EXIT(ReadSettings(), ::testing::ExitedWithCode(0), testing::ReportPattern("Input past end of file"));
}

TEST(WaitSeconds, EndsAtTheFirstReadingThatFar) {
  struct Case {
    const char* start;
    float seconds;
    double least, most;  // seconds of the session the wait takes
  };
  // Waits of zero or less must return within a millisecond. In the last case the target lies 0.2 s
  // into the next day, when the time of day has already gone back to 0.
  for (Case c : {Case{"12:00:00.00", 0, 0, 0.001},
                 {"12:00:00.00", -1, 0, 0.001},
                 {"12:00:00.00", 0.3f, 0.3, 0.33},
                 {"23:59:59.90", 0.3f, 0.3, 0.36}}) {  // the last one across midnight
    testing::FreshPc(c.start);
    std::uint64_t before = vpc::SessionNs();
    WaitSeconds(c.seconds);
    double took = static_cast<double>(vpc::SessionNs() - before) / 1e9;
    EXPECT_GE(took, c.least) << c.start << " " << c.seconds;
    EXPECT_LE(took, c.most) << c.start << " " << c.seconds;
  }
}

TEST(WaitForKey, TakesOneWaitingKeyWhole) {
  vpc::Machine& pc = testing::FreshPc();
  // This key reads as two characters; if the wait took just one of them, the other would come out
  // before the "a".
  vpc::PushKey(pc.keyboard, vpc::ExtendedKey(0x3B));
  vpc::PushKey(pc.keyboard, vpc::CharacterKey('a'));
  pc.keyboard.shift = vpc::kLeftShift | vpc::kCtrl;  // held modifiers are no key
  WaitForKey();
  EXPECT_EQ(ReadKey(), "a");
  EXPECT_EQ(ReadKey(), "");
}

}  // namespace
}  // namespace quimbo
