#include "tone_synth.hpp"

#include <algorithm>
#include <cmath>

#include "pc/clock.hpp"
#include "pc/speaker.hpp"

namespace monitor {
namespace {

// How many of the periods in [0, x) of a square wave, high for the first half of each period, are high.
double HighPart(double x) {
  double whole = std::floor(x);
  return whole / 2 + std::min(x - whole, 0.5);
}

}  // namespace

ToneSynth::ToneSynth(int sampleRate) : clocksPerSample_(static_cast<double>(vpc::kTimerHz) / sampleRate) {}

void ToneSynth::MoveTo(double clocks) {
  position_ = clocks;
  phase_ = 0;
}

std::uint16_t ToneSynth::PitchAt(const vpc::Speaker& speaker, std::uint64_t step) {
  if (step != cachedStep_) {
    vpc::Tone tone{};
    cachedPitch_ = vpc::ToneAt(speaker, step, tone) ? tone.pitch : 0;
    cachedStep_ = step;
  }
  return cachedPitch_;
}

bool ToneSynth::SilentAt(const vpc::Speaker& speaker, double clocks) {
  vpc::Tone tone{};
  auto step = static_cast<std::uint64_t>(std::max(clocks, 0.0) / vpc::kStepDivisor);
  return !vpc::ToneAt(speaker, step, tone) || tone.pitch == 0;
}

void ToneSynth::Render(const vpc::Speaker& speaker, std::int16_t* samples, int count) {
  // A schedule read afresh for every buffer: a tone cut short since the last one must not linger.
  cachedStep_ = ~std::uint64_t{0};
  for (int i = 0; i < count; ++i) {
    double from = position_ + i * clocksPerSample_, to = from + clocksPerSample_;
    double level = 0;  // the sample's mean output, -1 to 1
    // A sample may straddle the boundary of two tone steps, and so of two tones.
    while (from < to) {
      double stepIndex = std::floor(std::max(from, 0.0) / vpc::kStepDivisor);
      double stepEnd = (stepIndex + 1) * vpc::kStepDivisor;
      double end = std::min(to, stepEnd > from ? stepEnd : to);
      double length = end - from;
      std::uint16_t pitch = from < 0 ? 0 : PitchAt(speaker, static_cast<std::uint64_t>(stepIndex));
      if (pitch == 0) {
        phase_ = 0;
      } else {
        // The phase counts periods, so that a new pitch takes the wave on from where it is.
        double periods = length / pitch;
        double high = HighPart(phase_ + periods) - HighPart(phase_);
        level += (2 * high - periods) * pitch / clocksPerSample_;
        phase_ += periods;
        phase_ -= std::floor(phase_);
      }
      from = end;
    }
    samples[i] = static_cast<std::int16_t>(std::lround(level * kAmplitude));
  }
  position_ += count * clocksPerSample_;
}

}  // namespace monitor
