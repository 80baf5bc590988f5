/*
 * Passes key codes from one writer to one reader through a ring in shared memory, without a lock.
 * The writer moves only tail and the reader only head, and equal counters mean an empty ring. A
 * reader with nothing to take sleeps on tail as a futex word, which a push changes and then wakes.
 */
#include "keyboard.hpp"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <string>

#include "clock.hpp"
#include "script.hpp"
#include "session.hpp"

namespace vpc {

void PushKey(Keyboard& keyboard, std::uint16_t code) {
  std::uint32_t tail = keyboard.tail.load(std::memory_order_relaxed);
  // The counters run on and wrap at 2^32, so their unsigned difference is the number of keys held:
  // head 5 and tail 37 make 32, a full ring.
  if (tail - keyboard.head.load(std::memory_order_acquire) >= Keyboard::kCapacity) return;
  keyboard.keys[tail % Keyboard::kCapacity].store(code, std::memory_order_relaxed);
  // The release store comes after the key's own, so a reader that sees the new tail also finds the
  // code in its slot.
  keyboard.tail.store(tail + 1, std::memory_order_release);
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&keyboard.tail), FUTEX_WAKE, 1, nullptr, nullptr, 0);
}

std::optional<std::uint16_t> PopKey(Keyboard& keyboard) {
  std::uint32_t head = keyboard.head.load(std::memory_order_relaxed);
  if (head == keyboard.tail.load(std::memory_order_acquire)) return std::nullopt;
  std::uint16_t code = keyboard.keys[head % Keyboard::kCapacity].load(std::memory_order_relaxed);
  keyboard.head.store(head + 1, std::memory_order_release);
  return code;
}

bool KeyWaiting(const Keyboard& keyboard) {
  return keyboard.head.load(std::memory_order_relaxed) != keyboard.tail.load(std::memory_order_acquire);
}

void WaitForKeyArrival(Keyboard& keyboard, std::uint64_t untilNs) {
  std::uint32_t tail = keyboard.tail.load(std::memory_order_acquire);
  if (tail != keyboard.head.load(std::memory_order_relaxed)) return;
  std::uint64_t now = SessionNs();
  if (untilNs <= now) return;
  std::uint64_t wait = untilNs - now;
  timespec timeout{static_cast<time_t>(wait / 1'000'000'000), static_cast<long>(wait % 1'000'000'000)};
  // The kernel sleeps only while tail still holds the value read above, so a key pushed since then
  // ends the call at once instead of being missed.
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&keyboard.tail), FUTEX_WAIT, tail, &timeout, nullptr, 0);
  AfterHostWait();
}

void SleepUntilKeyOrTick(Keyboard& keyboard) {
  if (KeyWaiting(keyboard)) return;
  std::uint64_t wake = NextTickNs();
  if (Headless()) {
    SleepUntil(std::min(wake, NextScriptTimeNs()));
  } else {
    WaitForKeyArrival(keyboard, wake);
    CheckPower();
  }
}

void WakeKeyWaiters(Keyboard& keyboard) {
  // Tail stays as it is, so a woken reader still finds no key.
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&keyboard.tail), FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

std::optional<std::uint16_t> KeyByName(std::string_view name) {
  struct Named {
    const char* name;
    std::uint16_t code;
  };
  static constexpr Named kKeys[] = {
      {"Enter", CharacterKey(13, 0x1C)},
      {"Esc", CharacterKey(27, 0x01)},
      {"Space", CharacterKey(32, 0x39)},
      {"Tab", CharacterKey(9, 0x0F)},
      {"Backspace", CharacterKey(8, 0x0E)},
      {"Up", ExtendedKey(0x48)},
      {"Down", ExtendedKey(0x50)},
      {"Left", ExtendedKey(0x4B)},
      {"Right", ExtendedKey(0x4D)},
      {"Home", ExtendedKey(0x47)},
      {"End", ExtendedKey(0x4F)},
      {"PgUp", ExtendedKey(0x49)},
      {"PgDn", ExtendedKey(0x51)},
      {"Ins", ExtendedKey(0x52)},
      {"Del", ExtendedKey(0x53)},
      {"F1", ExtendedKey(0x3B)},
      {"F2", ExtendedKey(0x3C)},
      {"F3", ExtendedKey(0x3D)},
      {"F4", ExtendedKey(0x3E)},
      {"F5", ExtendedKey(0x3F)},
      {"F6", ExtendedKey(0x40)},
      {"F7", ExtendedKey(0x41)},
      {"F8", ExtendedKey(0x42)},
      {"F9", ExtendedKey(0x43)},
      {"F10", ExtendedKey(0x44)},
  };
  for (const Named& key : kKeys) {
    if (name == key.name) return key.code;
  }
  // A single character has scan code 0: "A" gives 0x0041, where Enter gives 0x1C0D.
  if (name.size() == 1) return CharacterKey(static_cast<std::uint8_t>(name[0]));
  return std::nullopt;
}

}  // namespace vpc
