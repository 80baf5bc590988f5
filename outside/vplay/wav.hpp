// WAV files as the sound player checks them before it plays one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace outside {

struct WavSound {
  std::uint32_t rate = 0;  // sample frames per second
  unsigned channels = 0;
  std::uint64_t frames = 0;

  // How long the sound plays, in nanoseconds, cut to whole nanoseconds.
  std::uint64_t LengthNs() const;
};

// Reads a WAV file as the digitised-sound channel takes it (pc/sound_file.hpp). When the file cannot be
// played, `problem` says why.
std::optional<WavSound> ParseWav(std::span<const std::uint8_t> file, std::string& problem);

}  // namespace outside
