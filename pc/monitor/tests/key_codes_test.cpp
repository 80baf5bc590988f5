/*
 * Pins down how SDL key presses, typed text and held modifiers become the key codes and shift
 * flags of a PC. Translate decides whether a press has a code of its own, is left to text input or
 * means nothing; TextCodes handles the text, and ShiftState builds the flag byte. The tests share
 * no state, so each can be run alone.
 */
#include "pc/monitor/key_codes.hpp"

#include <gtest/gtest.h>

namespace monitor {
namespace {

TEST(KeyCodes, PressesGiveTheCodesOfThePc) {
  struct Case {
    SDL_Scancode key;
    std::uint16_t mod;
    PressKind kind;
    std::uint16_t code;
  };
  // A code holds the scan code in its high byte and the character in its low byte: Enter is 0x1C
  // with 0x0D. Keys without a character have a low byte of 0, and Shift, Ctrl or Alt can change
  // the high byte too, as with F1 at 0x3B and Shift+F1 at 0x54.
  const Case kCases[] = {
      {SDL_SCANCODE_RETURN, 0, PressKind::Code, 0x1C0D},
      {SDL_SCANCODE_KP_ENTER, 0, PressKind::Code, 0x1C0D},
      {SDL_SCANCODE_ESCAPE, 0, PressKind::Code, 0x011B},
      {SDL_SCANCODE_BACKSPACE, 0, PressKind::Code, 0x0E08},
      {SDL_SCANCODE_TAB, 0, PressKind::Code, 0x0F09},
      {SDL_SCANCODE_TAB, KMOD_LSHIFT, PressKind::Code, 0x0F00},
      {SDL_SCANCODE_UP, 0, PressKind::Code, 0x4800},
      {SDL_SCANCODE_DOWN, KMOD_RSHIFT, PressKind::Code, 0x5000},
      {SDL_SCANCODE_LEFT, KMOD_LCTRL, PressKind::Code, 0x7300},
      {SDL_SCANCODE_PAGEDOWN, 0, PressKind::Code, 0x5100},
      {SDL_SCANCODE_INSERT, 0, PressKind::Code, 0x5200},
      {SDL_SCANCODE_DELETE, 0, PressKind::Code, 0x5300},
      {SDL_SCANCODE_F1, 0, PressKind::Code, 0x3B00},
      {SDL_SCANCODE_F10, 0, PressKind::Code, 0x4400},
      {SDL_SCANCODE_F1, KMOD_LSHIFT, PressKind::Code, 0x5400},
      {SDL_SCANCODE_F2, KMOD_RCTRL, PressKind::Code, 0x5F00},
      {SDL_SCANCODE_F3, KMOD_LALT, PressKind::Code, 0x6A00},
      {SDL_SCANCODE_F12, 0, PressKind::Code, 0x8600},
      {SDL_SCANCODE_KP_8, 0, PressKind::Code, 0x4800},    // Num Lock off: the cursor keys
      {SDL_SCANCODE_KP_8, KMOD_NUM, PressKind::Text, 0},  // on: a digit, typed as text
      {SDL_SCANCODE_KP_8, KMOD_NUM | KMOD_LSHIFT, PressKind::Code, 0x4800},
      {SDL_SCANCODE_A, KMOD_LCTRL, PressKind::Code, 0x1E01},
      {SDL_SCANCODE_Z, KMOD_RCTRL, PressKind::Code, 0x2C1A},
      {SDL_SCANCODE_R, KMOD_LALT, PressKind::Code, 0x1300},
      {SDL_SCANCODE_1, KMOD_LALT, PressKind::Code, 0x7800},
      {SDL_SCANCODE_Q, KMOD_RALT, PressKind::Text, 0},  // AltGr+Q types "@" on a German keyboard
      {SDL_SCANCODE_A, 0, PressKind::Text, 0},
      {SDL_SCANCODE_SPACE, 0, PressKind::Text, 0},
      {SDL_SCANCODE_APOSTROPHE, KMOD_LSHIFT, PressKind::Text, 0},
      {SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, PressKind::Nothing, 0},
      {SDL_SCANCODE_RCTRL, KMOD_RCTRL, PressKind::Nothing, 0},
      {SDL_SCANCODE_LALT, KMOD_LALT, PressKind::Nothing, 0},
      {SDL_SCANCODE_CAPSLOCK, 0, PressKind::Nothing, 0},
      {SDL_SCANCODE_COMMA, KMOD_LALT, PressKind::Nothing, 0},
  };
  for (const Case& c : kCases) {
    // The code is compared for each kind, so Text and Nothing must come with code 0. The message
    // names key and modifiers, because the loop goes on after a failed row.
    Press press = Translate(c.key, c.mod);
    EXPECT_EQ(press.kind, c.kind) << SDL_GetScancodeName(c.key) << " mod " << c.mod;
    EXPECT_EQ(press.code, c.code) << SDL_GetScancodeName(c.key) << " mod " << c.mod;
  }
}

TEST(KeyCodes, TextBecomesCodePage437) {
  // The German letters; the scan code only on the first character; what code page 437 lacks is left out.
  EXPECT_EQ(TextCodes("\xC3\xA4", 0x28), std::vector<std::uint16_t>{0x2884});
  // Each letter is two bytes of UTF-8 and must give one code. With scan code 0 the high byte stays
  // empty.
  EXPECT_EQ(TextCodes("\xC3\x84\xC3\xB6\xC3\x96\xC3\xBC\xC3\x9C\xC3\x9F", 0),
            (std::vector<std::uint16_t>{0x8E, 0x94, 0x99, 0x81, 0x9A, 0xE1}));
  // The scan code 0x1E goes to "a" only, giving 0x1E61. The three-byte euro sign yields nothing,
  // and the "!" after it must still come through.
  EXPECT_EQ(TextCodes("a \xE2\x82\xAC!", 0x1E), (std::vector<std::uint16_t>{0x1E61, 0x20, 0x21}));
  // A continuation byte without a lead byte is not valid UTF-8 and must give an empty list.
  EXPECT_EQ(TextCodes("\xA4", 0), std::vector<std::uint16_t>{});
  EXPECT_EQ(ScanCode(SDL_SCANCODE_SPACE), 0x39);
  EXPECT_EQ(ScanCode(SDL_SCANCODE_NONUSBACKSLASH), 0x56);  // the < > key of German keyboards
}

TEST(KeyCodes, ShiftStateFollowsTheHeldKeysAndLocks) {
  std::uint8_t held[SDL_NUM_SCANCODES] = {};
  EXPECT_EQ(ShiftState(held, 0, false), 0x00);
  held[SDL_SCANCODE_RSHIFT] = 1;
  EXPECT_EQ(ShiftState(held, 0, false), 0x01);
  held[SDL_SCANCODE_LSHIFT] = 1;
  held[SDL_SCANCODE_RCTRL] = 1;
  held[SDL_SCANCODE_RALT] = 1;
  // Four held keys set the four low bits: the two Shift keys have a bit each, and the right-hand
  // Ctrl and Alt count as Ctrl and Alt.
  EXPECT_EQ(ShiftState(held, 0, false), 0x0F);
  std::uint8_t none[SDL_NUM_SCANCODES] = {};
  // The high bits don't depend on held keys: three come from the lock flags and the fourth from
  // the last argument.
  EXPECT_EQ(ShiftState(none, KMOD_SCROLL | KMOD_NUM | KMOD_CAPS, true), 0xF0);
}

}  // namespace
}  // namespace monitor
