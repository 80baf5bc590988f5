/*
 * Parses small key scripts with ParseScript and compares the resulting events field by field. The
 * first test feeds one text holding time, call-count and program triggers and checks the events in
 * script order; the second feeds unreadable lines one at a time and checks that the error names
 * the line.
 */
#include "pc/script.hpp"

#include <gtest/gtest.h>

#include "pc/keyboard.hpp"

namespace vpc {
namespace {

TEST(KeyScript, ReadsEveryKindOfEvent) {
  auto events = ParseScript(
      "# a comment\n"
      "t=1.5 key Enter\n"
      "f=12 down rshift   # held from frame 12\n"
      "f=40 up rshift\n"
      "p=Q9.CON key F10\n"
      "t=2 type WE ARE  gut \xC3\xA4\r\n"
      "f=3 key #\n"
      "t=3 snap after-jump\n"
      "t=4 quit\n");
  // The comment line yields no event, so nine lines give eight; the assert also guards the
  // indexing below.
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events[0].when, ScriptEvent::When::Time);
  EXPECT_EQ(events[0].timeNs, 1'500'000'000u);
  EXPECT_EQ(events[0].keys, std::vector<std::uint16_t>{CharacterKey(13, 0x1C)});
  EXPECT_EQ(events[1].when, ScriptEvent::When::ReadKeyCall);
  EXPECT_EQ(events[1].readKeyCall, 12u);
  EXPECT_EQ(events[1].shiftBits, kRightShift);
  EXPECT_EQ(events[2].action, ScriptEvent::Action::Up);
  EXPECT_EQ(events[3].program, "Q9.CON");
  EXPECT_EQ(events[3].keys, std::vector<std::uint16_t>{ExtendedKey(0x44)});
  std::string typed;
  // The low byte of a key code is its character.
  for (auto code : events[4].keys) typed += static_cast<char>(code & 0xFF);
  EXPECT_EQ(typed, "WE ARE  gut \x84");  // blanks kept, UTF-8 into code page 437
  // Here # is the key itself, whereas the # after "down rshift" began a comment.
  EXPECT_EQ(events[5].keys, std::vector<std::uint16_t>{CharacterKey('#')});
  EXPECT_EQ(events[6].argument, "after-jump");
  EXPECT_EQ(events[7].action, ScriptEvent::Action::Quit);
}

TEST(KeyScript, NamesTheLineThatCannotBeRead) {
  for (const char* bad :
       {"x=1 key a", "t=1 press a", "t=1 key Return", "t=1 down shift", "t=-1 quit", "t=1 quit now"}) {
    try {
      ParseScript(std::string("# first\n") + bad + "\n");
      // Reached only when nothing was thrown; the loop still goes on to the remaining lines.
      ADD_FAILURE() << bad;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace vpc
