// WAV files as the digitised-sound channel takes them: whatever SDL's WAV loader reads (PCM of any width,
// floating point, u-law, A-law, ADPCM, the extensible header), within bounds that keep every sound playable.
// The sound player checks a file with these rules before it hands it over, and the monitor checks it again
// before it converts it, trusting no header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vpc {

constexpr std::uint32_t kLowestSoundRate = 4000;  // sample frames per second
constexpr std::uint32_t kHighestSoundRate = 192000;
constexpr unsigned kMostSoundChannels = 8;
constexpr std::uint64_t kLongestSoundNs = 600'000'000'000;  // ten minutes; the game's sounds last seconds
constexpr std::size_t kLargestSoundFile = 64 << 20;

struct SoundFile {
  std::uint32_t rate = 0;
  unsigned channels = 0;
  std::uint16_t format = 0;  // SDL's sample format of `samples`
  std::uint64_t frames = 0;
  std::vector<std::uint8_t> samples;

  // How long it plays, cut to whole nanoseconds.
  std::uint64_t LengthNs() const;
};

// Decodes the bytes of a WAV file; false, with the reason in `problem`, when the channel cannot play it.
bool LoadSoundFile(std::span<const std::uint8_t> bytes, SoundFile& sound, std::string& problem);

// Reads the regular file at `path` whole when it holds at most kLargestSoundFile bytes, without blocking.
bool ReadSoundFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& problem);

// The sound as mono 16-bit samples at `rate`.
bool ConvertSound(const SoundFile& sound, int rate, std::vector<std::int16_t>& samples, std::string& problem);

}  // namespace vpc
