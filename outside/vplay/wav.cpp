#include "vplay/wav.hpp"

#include "pc/sound_file.hpp"

namespace outside {

std::uint64_t WavSound::LengthNs() const {
  // Fits 64 bits: at most 2^32 frames times 10^9.
  return rate == 0 ? 0 : frames * 1'000'000'000ull / rate;
}

std::optional<WavSound> ParseWav(std::span<const std::uint8_t> file, std::string& problem) {
  // The rules of the channel itself, so that what the player accepts the monitor plays.
  vpc::SoundFile sound;
  if (!vpc::LoadSoundFile(file, sound, problem)) return std::nullopt;
  return WavSound{sound.rate, sound.channels, sound.frames};
}

}  // namespace outside
