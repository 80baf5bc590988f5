// The monitor's end of the digitised-sound channel (see SoundChannel in pc/machine.hpp): it plays what vplay
// names and reports when it has ended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/machine.hpp"
#include "sound_output.hpp"

namespace monitor {

// A WAV file as mono 16-bit samples at `rate`; false with the reason in `error` when it cannot be played.
bool LoadSound(const std::string& path, int rate, std::vector<std::int16_t>& samples, std::string& error);

class DigitisedChannel {
 public:
  DigitisedChannel(vpc::Machine& machine, SoundOutput& output);

  // Once per refresh: starts a new request, and reports the end of the one that played.
  void Update(std::uint64_t nowNs);

  // Reports every request as ended (the PC is being switched off, or the monitor closes).
  void EndAll();

 private:
  void Start(std::uint32_t request, std::uint64_t nowNs);
  void Report(std::uint32_t request);

  vpc::SoundChannel& channel_;
  SoundOutput& output_;
  std::uint32_t seen_ = 0;
  std::uint32_t reported_ = 0;
  // Without a sound device a sound lasts its length all the same: the request and when it ends.
  std::uint32_t timedRequest_ = 0;
  std::uint64_t timedEndNs_ = 0;
};

}  // namespace monitor
