// The keyboard buffer and shift-state byte of the virtual PC.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "machine.hpp"

namespace vpc {

// Shift-state bits as the BIOS keeps them.
constexpr std::uint8_t kRightShift = 0x01;
constexpr std::uint8_t kLeftShift = 0x02;
constexpr std::uint8_t kCtrl = 0x04;
constexpr std::uint8_t kAlt = 0x08;

// A key code: the character in the low byte (0 for an extended key), the scan code in the high byte.
constexpr std::uint16_t ExtendedKey(std::uint8_t scan) { return static_cast<std::uint16_t>(scan << 8); }
constexpr std::uint16_t CharacterKey(std::uint8_t character, std::uint8_t scan = 0) {
  return static_cast<std::uint16_t>(character | scan << 8);
}

// Puts a key into the buffer; a full buffer drops it, as the BIOS does.
void PushKey(Keyboard& keyboard, std::uint16_t code);

// Takes the next key out of the buffer, if there is one.
std::optional<std::uint16_t> PopKey(Keyboard& keyboard);

bool KeyWaiting(const Keyboard& keyboard);

// Waits until a key arrives or the session time `untilNs` comes (real runs; a futex on the buffer).
void WaitForKeyArrival(Keyboard& keyboard, std::uint64_t untilNs);

// A keyboard poll that found nothing and comes again with nothing in between cannot see anything new until
// a key arrives: it waits for one, or for the next clock tick (a headless run jumps to the tick, or to the
// key script's next timed event, whichever comes first).
void SleepUntilKeyOrTick(Keyboard& keyboard);

// Ends every wait for a key at once, though none has come (the PC is being switched off).
void WakeKeyWaiters(Keyboard& keyboard);

// The code of a named key ("Enter", "Esc", "F1", ...) or of a single character given in code page 437.
std::optional<std::uint16_t> KeyByName(std::string_view name);

}  // namespace vpc
