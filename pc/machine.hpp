// The virtual PC: what the hardware of the original machine held, in one block of shared memory that every
// program of a game session maps (game programs, outside programs and the monitor that owns the window).
//
// Only one program runs at a time; the monitor runs beside it. Fields that both sides touch are atomics;
// the frame buffer, palette and text cells are plain bytes that the monitor may read while they change.
#pragma once

#include <atomic>
#include <cstdint>

namespace vpc {

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kScreenPixels = kScreenWidth * kScreenHeight;
constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;

enum class Mode : std::uint8_t {
  StartupText = 0,  // the text mode a session starts in
  Graphics = 1,     // 320 x 200, 256 colours
  Text80 = 2,       // the 80 x 25 colour text mode
};

struct Display {
  std::atomic<Mode> mode;
  std::uint8_t frame[kScreenPixels];              // colour indexes, row by row
  std::uint8_t palette[256][3];                   // red, green, blue, 0..63 each
  std::uint8_t text[kTextRows][kTextColumns][2];  // character and attribute of each cell
  std::atomic<std::uint8_t> cursorRow;            // text mode cursor, from 0
  std::atomic<std::uint8_t> cursorColumn;
  // Set by a program that leaves its picture on purpose (the picture viewer), so the window stays open.
  std::atomic<bool> keepPicture;
};

// BIOS-style keyboard: a ring of key codes (low byte the character, 0 for extended keys; high byte the scan
// code) and the shift-state byte. One writer (the monitor, or the key script in headless runs), one reader.
struct Keyboard {
  static constexpr std::uint32_t kCapacity = 32;
  std::atomic<std::uint32_t> head;  // next key to take
  std::atomic<std::uint32_t> tail;  // next free place; the futex word that sleeping readers wait on
  std::atomic<std::uint16_t> keys[kCapacity];
  std::atomic<std::uint8_t> shift;  // bit 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt, 4-7 locks and Insert
};

// The tone schedule: every tone as it was queued, with the tone step it starts at. A slot packs
// start step (bits 32-63), length in steps (16-31) and pitch value (0-15; 0 is silence).
struct Speaker {
  static constexpr std::uint32_t kCapacity = 1024;
  std::atomic<std::uint64_t> queued;  // tones ever queued; tone i lives in slot i % kCapacity
  std::atomic<std::uint64_t> slots[kCapacity];
  std::atomic<std::uint64_t> endStep;  // the step at which the last queued tone ends
};

// The digitised-sound channel: vplay names a WAV file, the monitor plays it and reports its end.
// vplay writes the path (ended by a 0 byte), then bumps `requested`; the monitor looks at `requested` once
// per display refresh and plays the newest request, cutting short one that still plays. When that sound has
// ended, or cannot be played, or the PC is switched off, the monitor sets `finished` to its number and wakes
// every waiter (FUTEX_WAKE on `finished`). vplay waits (FUTEX_WAIT on `finished`) until `finished` reaches its
// own number, looking at session.powerOff after each wake. Without a sound device the monitor reports the end
// after the sound's length.
struct SoundChannel {
  std::atomic<std::uint32_t> requested;  // bumped by vplay for each new sound
  std::atomic<std::uint32_t> finished;   // the latest request that has ended
  char path[1024];
};

struct Session {
  std::uint32_t magic;
  bool headless;
  std::atomic<std::int64_t> epochNs;           // runs with a window: CLOCK_MONOTONIC at the start of the session
  std::atomic<std::uint32_t> startHundredths;  // time of day at clockOriginNs, in hundredths of a second
  std::atomic<std::uint64_t> clockOriginNs;    // the programs' time at which the time of day's ticks start
  std::uint64_t limitNs;                       // headless runs: virtual time at which the session powers off
  // The programs' time since the start of the session: the costs of their operations and their waits. In
  // headless runs the only clock; with a window it is held to the host's clock (pc/clock.cpp).
  std::atomic<std::uint64_t> virtualNs;
  std::atomic<bool> powerOff;            // set when the window is closed, the monitor is lost or time runs out
  std::atomic<std::int32_t> monitorPid;  // 0 in headless runs
  std::atomic<std::uint32_t> snapshots;  // snapshots taken at program ends so far
  // Key script progress, which survives every exec and outside command.
  std::atomic<std::uint32_t> scriptNext;     // index of the next event of the script
  std::atomic<std::uint32_t> starts;         // programs started so far in the session
  std::atomic<std::uint32_t> startsAtEvent;  // `starts` when the last script event happened
  char startNames[8][64];                    // names of the latest starts, ring by `starts`
  char running[64];                          // name of the program running now
};

struct Machine {
  static constexpr std::uint32_t kMagic = 0x51564D31;  // "QVM1"
  Session session;
  Display display;
  Keyboard keyboard;
  Speaker speaker;
  SoundChannel sound;
};

}  // namespace vpc
