// Playing a sound through the virtual PC's digitised-sound channel.
#pragma once

#include <cstdint>
#include <string>

namespace outside {

// Plays the WAV file at `absolutePath`, `lengthNs` long, and returns when it has ended: in a headless run
// after its length in virtual time; with a window when the monitor reports the end (or, should it never
// do so, a while after the sound should have ended); without either, after its length. The path must fit
// the channel.
void PlaySound(const std::string& absolutePath, std::uint64_t lengthNs);

}  // namespace outside
