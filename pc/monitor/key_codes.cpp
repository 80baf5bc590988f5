/*
 * Turns host key presses and typed text into 16-bit key codes, keeping no state between calls.
 * Translate looks up the key's scan code by its place on the keyboard, then either builds the code
 * from the key and modifiers or answers Text. In that case the caller passes the text that follows
 * to TextCodes, with the scan code of the key. ShiftState is separate and builds the state byte
 * from held keys and locks.
 */
#include "key_codes.hpp"

#include <optional>

#include "pc/cp437.hpp"

namespace monitor {
namespace {

// The character goes in the low byte and the scan code in the high one: Enter, 13 with scan code
// 0x1C, gives 0x1C0D.
constexpr std::uint16_t Character(std::uint8_t character, std::uint8_t scan) {
  return static_cast<std::uint16_t>(character | scan << 8);
}
// A low byte of 0 marks a key without a character, so the high byte alone tells such keys apart.
constexpr std::uint16_t Extended(std::uint8_t scan) { return static_cast<std::uint16_t>(scan << 8); }

Press Code(std::uint16_t code) { return {PressKind::Code, code}; }

bool IsLetter(SDL_Scancode key) { return key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_Z; }
// SDL orders the digits 1 to 9 and then 0, so 0 is the upper end of the range.
bool IsDigit(SDL_Scancode key) { return key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_0; }

// The cursor and editing block, and the key pad's keys in their cursor role: code 0 and the scan code, or
// with Ctrl the codes the BIOS gives those combinations.
std::optional<Press> Navigation(std::uint8_t scan, bool ctrl) {
  struct Entry {
    std::uint8_t scan, withCtrl;
  };
  static constexpr Entry kKeys[] = {{0x47, 0x77}, {0x48, 0x8D}, {0x49, 0x84}, {0x4B, 0x73}, {0x4D, 0x74},
                                    {0x4F, 0x75}, {0x50, 0x91}, {0x51, 0x76}, {0x52, 0x92}, {0x53, 0x93}};
  for (const Entry& entry : kKeys) {
    if (entry.scan == scan) return Code(Extended(ctrl ? entry.withCtrl : entry.scan));
  }
  // The key pad's 5 (0x4C) has no row in the table and ends here, so callers must allow for an
  // empty result.
  return std::nullopt;
}

// F1 to F12 alone, with Shift, with Ctrl and with Alt.
Press FunctionKey(int number, bool shift, bool ctrl, bool alt) {
  if (number <= 10) {
    // Alt wins over Ctrl, and Ctrl over Shift, when several are held. Each base is the code of F1:
    // Shift+F10 gives 0x54 + 9 = 0x5D, just below the Ctrl row.
    int base = alt ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : 0x3B;
    return Code(Extended(static_cast<std::uint8_t>(base + number - 1)));
  }
  // F11 and F12 have pairs of their own, outside the rows of ten: Ctrl+F12 gives 0x89 + 1 = 0x8A.
  int base = alt ? 0x8B : ctrl ? 0x89 : shift ? 0x87 : 0x85;
  return Code(Extended(static_cast<std::uint8_t>(base + number - 11)));
}

bool IsKeyPad(SDL_Scancode key) {
  return (key >= SDL_SCANCODE_KP_1 && key <= SDL_SCANCODE_KP_0) || key == SDL_SCANCODE_KP_PERIOD;
}

}  // namespace

std::uint8_t ScanCode(SDL_Scancode key) {
  // Indexed from A to Z, while the values follow the rows of the keyboard: Q, at index 16, gives
  // 0x10. The order must stay alphabetical.
  static constexpr std::uint8_t kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                                0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                                0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  if (IsLetter(key)) return kLetters[key - SDL_SCANCODE_A];
  // 1 gives 0x02 and 0, the last of the range, gives 0x02 + 9 = 0x0B.
  if (IsDigit(key)) return static_cast<std::uint8_t>(0x02 + (key - SDL_SCANCODE_1));
  if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F10) {
    return static_cast<std::uint8_t>(0x3B + (key - SDL_SCANCODE_F1));
  }
  switch (key) {
    case SDL_SCANCODE_ESCAPE:
      return 0x01;
    case SDL_SCANCODE_MINUS:
      return 0x0C;
    case SDL_SCANCODE_EQUALS:
      return 0x0D;
    case SDL_SCANCODE_BACKSPACE:
      return 0x0E;
    case SDL_SCANCODE_TAB:
      return 0x0F;
    case SDL_SCANCODE_LEFTBRACKET:
      return 0x1A;
    case SDL_SCANCODE_RIGHTBRACKET:
      return 0x1B;
    case SDL_SCANCODE_RETURN:
    // Key pad keys share the value of their twin on the main keyboard, so the scan code alone does
    // not tell the two apart.
    case SDL_SCANCODE_KP_ENTER:
      return 0x1C;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
      return 0x1D;
    case SDL_SCANCODE_SEMICOLON:
      return 0x27;
    case SDL_SCANCODE_APOSTROPHE:
      return 0x28;
    case SDL_SCANCODE_GRAVE:
      return 0x29;
    case SDL_SCANCODE_LSHIFT:
      return 0x2A;
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSHASH:
      return 0x2B;
    case SDL_SCANCODE_COMMA:
      return 0x33;
    case SDL_SCANCODE_PERIOD:
      return 0x34;
    case SDL_SCANCODE_SLASH:
    case SDL_SCANCODE_KP_DIVIDE:
      return 0x35;
    case SDL_SCANCODE_RSHIFT:
      return 0x36;
    case SDL_SCANCODE_KP_MULTIPLY:
      return 0x37;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
      return 0x38;
    case SDL_SCANCODE_SPACE:
      return 0x39;
    case SDL_SCANCODE_CAPSLOCK:
      return 0x3A;
    case SDL_SCANCODE_NUMLOCKCLEAR:
      return 0x45;
    case SDL_SCANCODE_SCROLLLOCK:
      return 0x46;
    case SDL_SCANCODE_KP_7:
    case SDL_SCANCODE_HOME:
      return 0x47;
    case SDL_SCANCODE_KP_8:
    case SDL_SCANCODE_UP:
      return 0x48;
    case SDL_SCANCODE_KP_9:
    case SDL_SCANCODE_PAGEUP:
      return 0x49;
    case SDL_SCANCODE_KP_MINUS:
      return 0x4A;
    case SDL_SCANCODE_KP_4:
    case SDL_SCANCODE_LEFT:
      return 0x4B;
    case SDL_SCANCODE_KP_5:
      return 0x4C;
    case SDL_SCANCODE_KP_6:
    case SDL_SCANCODE_RIGHT:
      return 0x4D;
    case SDL_SCANCODE_KP_PLUS:
      return 0x4E;
    case SDL_SCANCODE_KP_1:
    case SDL_SCANCODE_END:
      return 0x4F;
    case SDL_SCANCODE_KP_2:
    case SDL_SCANCODE_DOWN:
      return 0x50;
    case SDL_SCANCODE_KP_3:
    case SDL_SCANCODE_PAGEDOWN:
      return 0x51;
    case SDL_SCANCODE_KP_0:
    case SDL_SCANCODE_INSERT:
      return 0x52;
    case SDL_SCANCODE_KP_PERIOD:
    case SDL_SCANCODE_DELETE:
      return 0x53;
    case SDL_SCANCODE_NONUSBACKSLASH:
      return 0x56;
    case SDL_SCANCODE_F11:
      return 0x57;
    case SDL_SCANCODE_F12:
      return 0x58;
    default:
      return 0;
  }
}

bool IsModifier(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
    case SDL_SCANCODE_LGUI:
    case SDL_SCANCODE_RGUI:
    case SDL_SCANCODE_MODE:
    case SDL_SCANCODE_CAPSLOCK:
    case SDL_SCANCODE_NUMLOCKCLEAR:
    case SDL_SCANCODE_SCROLLLOCK:
      return true;
    default:
      return false;
  }
}

Press Translate(SDL_Scancode key, std::uint16_t mod) {
  if (IsModifier(key)) return {};
  bool shift = (mod & KMOD_SHIFT) != 0;
  bool ctrl = (mod & KMOD_CTRL) != 0;
  bool alt = (mod & KMOD_LALT) != 0;
  std::uint8_t scan = ScanCode(key);
  switch (key) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Code(Character(ctrl ? 10 : 13, scan));
    case SDL_SCANCODE_ESCAPE:
      return Code(Character(27, scan));
    case SDL_SCANCODE_BACKSPACE:
      return Code(Character(ctrl ? 127 : 8, scan));
    case SDL_SCANCODE_TAB:
      // Shift is tested before Ctrl: Tab alone gives 0x0F09, with Shift 0x0F00, with Ctrl 0x9400.
      return Code(shift ? Extended(scan) : ctrl ? Extended(0x94) : Character(9, scan));
    case SDL_SCANCODE_F11:
      return FunctionKey(11, shift, ctrl, alt);
    case SDL_SCANCODE_F12:
      return FunctionKey(12, shift, ctrl, alt);
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_END:
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_PAGEDOWN:
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_INSERT:
    case SDL_SCANCODE_DELETE:
      // The result is dereferenced unchecked, which holds because all the keys listed above have a
      // row in Navigation's table. A key added here needs a row there too.
      return *Navigation(scan, ctrl);
    default:
      break;
  }
  if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F10) {
    return FunctionKey(key - SDL_SCANCODE_F1 + 1, shift, ctrl, alt);
  }
  // The key pad types digits while Num Lock is on, and Shift turns it the other way for the moment.
  if (IsKeyPad(key)) {
    // The two flags cancel out: with Num Lock on and Shift held the pad's 4 acts as cursor left,
    // 0x4B00, and with both off it does as well.
    bool digits = ((mod & KMOD_NUM) != 0) != shift;
    if (digits) return {PressKind::Text, 0};
    if (auto press = Navigation(scan, ctrl)) return *press;
    return {};
  }
  // Alt is tested before Ctrl, so Ctrl+Alt+A gives the Alt code, 0x1E00.
  if (alt) {
    if (IsLetter(key)) return Code(Extended(scan));
    // Alt+1 gives 0x78 and Alt+0 gives 0x81; minus and equals carry the run on with 0x82 and 0x83.
    if (IsDigit(key)) return Code(Extended(static_cast<std::uint8_t>(0x78 + (key - SDL_SCANCODE_1))));
    if (key == SDL_SCANCODE_MINUS) return Code(Extended(0x82));
    if (key == SDL_SCANCODE_EQUALS) return Code(Extended(0x83));
    return {};
  }
  if (ctrl) {
    // Letters become the control characters 1 to 26: Ctrl+C gives character 3 with scan code 0x2E,
    // so 0x2E03.
    if (IsLetter(key)) return Code(Character(static_cast<std::uint8_t>(key - SDL_SCANCODE_A + 1), scan));
    if (key == SDL_SCANCODE_LEFTBRACKET) return Code(Character(0x1B, scan));
    if (key == SDL_SCANCODE_BACKSLASH) return Code(Character(0x1C, scan));
    if (key == SDL_SCANCODE_RIGHTBRACKET) return Code(Character(0x1D, scan));
    if (key == SDL_SCANCODE_MINUS) return Code(Character(0x1F, scan));
    if (key == SDL_SCANCODE_SPACE) return Code(Character(' ', scan));
    return {};
  }
  // The key pad's operator keys come here too, as IsKeyPad leaves them out.
  return {PressKind::Text, 0};
}

std::vector<std::uint16_t> TextCodes(std::string_view utf8, std::uint8_t scan) {
  std::vector<std::uint16_t> codes;
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    // The high bits of the lead byte give the length. A stray continuation byte or an invalid lead
    // counts as length 1, so the loop moves on.
    std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 1;
    // The mask keeps the lead byte's payload bits. For the bytes C3 A9, 0xC3 & 0x1F is 3, and 3 <<
    // 6 | 0x29 gives U+00E9.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      // A sequence cut off by the end of the text is filled with 0 instead of reading past it.
      auto next = i + k < utf8.size() ? static_cast<unsigned char>(utf8[i + k]) : 0;
      c = c << 6 | (next & 0x3F);
    }
    i += length;
    int byte = length == 1 && lead >= 0x80 ? -1 : cp437::FromUnicode(c);
    // Drops malformed bytes, characters with no usable code page byte, and the NUL character,
    // whose byte is 0.
    if (byte <= 0) continue;
    codes.push_back(Character(static_cast<std::uint8_t>(byte), scan));
    // Cleared only after a code is stored, so if the first character is dropped the next one
    // carries the scan code.
    scan = 0;
  }
  return codes;
}

std::uint8_t ShiftState(const std::uint8_t* held, std::uint16_t mod, bool insert) {
  std::uint8_t state = 0;
  if (held[SDL_SCANCODE_RSHIFT]) state |= 0x01;
  if (held[SDL_SCANCODE_LSHIFT]) state |= 0x02;
  if (held[SDL_SCANCODE_LCTRL] || held[SDL_SCANCODE_RCTRL]) state |= 0x04;
  // Right Alt sets the Alt bit here, although Translate does not treat it as Alt.
  if (held[SDL_SCANCODE_LALT] || held[SDL_SCANCODE_RALT]) state |= 0x08;
  // The locks come from mod, as they are states that outlast the key press.
  if (mod & KMOD_SCROLL) state |= 0x10;
  if (mod & KMOD_NUM) state |= 0x20;
  if (mod & KMOD_CAPS) state |= 0x40;
  if (insert) state |= 0x80;
  return state;
}

}  // namespace monitor
