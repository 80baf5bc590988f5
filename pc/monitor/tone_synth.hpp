// The PC speaker as samples: the tone schedule rendered as a square wave of kTimerHz / pitch Hz for each
// tone, each exactly its tone steps long, and silence between tones and for pitch 0.
#pragma once

#include <cstdint>

#include "pc/machine.hpp"

namespace monitor {

class ToneSynth {
 public:
  explicit ToneSynth(int sampleRate);

  // Where the next sample begins, in timer clocks since the start of the session.
  double Position() const { return position_; }
  void MoveTo(double clocks);

  // Renders the next `count` samples of the schedule and moves on behind them.
  void Render(const vpc::Speaker& speaker, std::int16_t* samples, int count);

  // Whether the speaker is silent for the step at `clocks`.
  static bool SilentAt(const vpc::Speaker& speaker, double clocks);

  static constexpr int kAmplitude = 6000;

 private:
  double clocksPerSample_;
  double position_ = 0;
  double phase_ = 0;  // how far into its period the wave is, 0 to 1; 0 at the start of a tone after silence
  std::uint64_t cachedStep_ = ~std::uint64_t{0};
  std::uint16_t cachedPitch_ = 0;

  std::uint16_t PitchAt(const vpc::Speaker& speaker, std::uint64_t step);
};

}  // namespace monitor
