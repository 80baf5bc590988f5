/*
 * Puts keys into the virtual PC's buffer ahead of time, then checks what the key read, the shift
 * state and the number prompt make of them.
 */
#include "common/keys.hpp"

#include <gtest/gtest.h>

#include "pc/keyboard.hpp"
#include "pc/snapshot.hpp"
#include "support/fresh_pc.hpp"

namespace quimbo {
namespace {

class KeysTest : public testing::PcTest {
 protected:
  void Type(const std::string& keys) {
    for (char c : keys) vpc::PushKey(pc->keyboard, vpc::CharacterKey(static_cast<std::uint8_t>(c)));
  }
};

TEST_F(KeysTest, ReadKeyTakesOneKeyWithoutWaiting) {
  EXPECT_EQ(ReadKey(), "");
  vpc::PushKey(pc->keyboard, vpc::CharacterKey(27, 1));
  vpc::PushKey(pc->keyboard, vpc::ExtendedKey(0x48));
  EXPECT_EQ(ReadKey(), "\x1B");
  EXPECT_EQ(ReadKey(), std::string("\0\x48", 2));
  EXPECT_EQ(ReadKey(), "");
}

TEST_F(KeysTest, ShiftStateIsTheHeldKeys) {
  pc->keyboard.shift = vpc::kLeftShift | vpc::kRightShift;
  EXPECT_EQ(ReadShiftKeys(), 3);
  EXPECT_EQ(ReadKey(), "");  // holding a shift key puts nothing into the buffer
}

TEST_F(KeysTest, PromptNumberAsksUntilItGetsOneNumber) {
  // Each \r ends an answer. Letters, a value beyond 16 bits, two numbers and an empty line are
  // refused in turn; in the last answer the backspace removes the 4 and leaves 7 between blanks.
  Type("abc\r99999\r 1 2\r\r4\b 7 \r");
  EXPECT_EQ(PromptNumber("Level(1-10): "), 7);
  std::string screen = vpc::TextScreen(pc->display);
  // (Snapshots of the text screen leave out trailing blanks.)
  EXPECT_EQ(screen.substr(0, screen.find("\n\n")),
            "Level(1-10): abc\nRedo from start\nLevel(1-10): 99999\nOverflow\nRedo from start\n"
            "Level(1-10):  1 2\nRedo from start\nLevel(1-10):\nRedo from start\nLevel(1-10):  7");
}

TEST_F(KeysTest, PromptNumberRoundsAFractionAndTakesASign) {
  // Both answers wait in the buffer, so the first prompt must stop at its own \r. The half in 2.5
  // goes to the even 2.
  Type("-5\r2.5\r");
  EXPECT_EQ(PromptNumber(""), -5);
  EXPECT_EQ(PromptNumber(""), 2);
}

}  // namespace
}  // namespace quimbo
