// What the keys of the host's keyboard put into the virtual PC's key buffer, as the BIOS would.
#pragma once

#include <SDL2/SDL_keyboard.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace monitor {

// The PC scan code of the key at this place of the keyboard, or 0.
std::uint8_t ScanCode(SDL_Scancode key);

enum class PressKind {
  Code,     // the press itself gives the key code (Enter, cursor keys, Ctrl+letter, ...)
  Text,     // the key code follows from the text the press types (letters, digits, Space, ...)
  Nothing,  // a modifier or lock key, or a key the PC has no code for
};

struct Press {
  PressKind kind = PressKind::Nothing;
  std::uint16_t code = 0;  // for PressKind::Code
};

// Shift, Ctrl, Alt and the lock keys: they change the shift state, and alone put nothing into the buffer.
bool IsModifier(SDL_Scancode key);

// What pressing `key` with the modifiers `mod` gives. Left Alt is the PC's Alt; right Alt types text as
// AltGr does on a German keyboard.
Press Translate(SDL_Scancode key, std::uint16_t mod);

// The key codes of typed text (UTF-8): one for each character that code page 437 has; the first carries
// `scan`, the scan code of the key that typed it.
std::vector<std::uint16_t> TextCodes(std::string_view utf8, std::uint8_t scan);

// The shift-state byte from the keys held (SDL_GetKeyboardState), the lock states and the Insert state.
std::uint8_t ShiftState(const std::uint8_t* held, std::uint16_t mod, bool insert);

}  // namespace monitor
