// WAV files of PCM samples, as the sound player checks them before it plays one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace outside {

struct WavSound {
  std::uint32_t rate = 0;  // sample frames per second
  unsigned channels = 0;   // 1 or 2
  unsigned bits = 0;       // 8 or 16 per sample
  std::uint64_t frames = 0;

  // How long the sound plays, in nanoseconds, cut to whole nanoseconds.
  std::uint64_t LengthNs() const;
};

// Reads the header of a RIFF WAVE file: its "fmt " chunk must describe plain PCM, mono or stereo, 8 or 16
// bits, and its "data" chunk must lie inside the file. When the file cannot be played, `problem` says why.
std::optional<WavSound> ParseWav(std::span<const std::uint8_t> file, std::string& problem);

}  // namespace outside
