// The tone schedule of the PC speaker. Tones play back to back; each is stored with the tone step it
// starts at, so the program and the monitor agree on what sounds at every step without a player thread.
#pragma once

#include <cstdint>

#include "machine.hpp"

namespace vpc {

struct Tone {
  std::uint64_t start;   // tone step at which it begins
  std::uint16_t length;  // in tone steps
  std::uint16_t pitch;   // timer divisor; the speaker sounds kTimerHz / pitch Hz; 0 is silence
};

std::uint64_t PackTone(const Tone& tone);
Tone UnpackTone(std::uint64_t slot);

// Queues a tone at step `now`: it starts at once when the player is idle, otherwise when the last one ends.
void QueueTone(Speaker& speaker, std::uint64_t now, std::uint16_t pitch, std::uint16_t length);

// Stops the sounding tone at step `now` and drops every tone that has not started.
void SilenceSpeaker(Speaker& speaker, std::uint64_t now);

// The tone sounding at `step`, if any (for the monitor's audio).
bool ToneAt(const Speaker& speaker, std::uint64_t step, Tone& tone);

}  // namespace vpc
