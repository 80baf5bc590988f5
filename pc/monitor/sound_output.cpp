#include "sound_output.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "pc/clock.hpp"

namespace monitor {
namespace {

constexpr double kClocksPerNs = static_cast<double>(vpc::kTimerHz) / 1e9;
// Rendered this far behind the clock, a step's tone has been queued and any cut made before it is rendered.
constexpr double kBehindClocks = 2.0 * vpc::kStepDivisor;
constexpr double kFarAheadClocks = 50e6 * kClocksPerNs;
constexpr double kFarBehindClocks = 100e6 * kClocksPerNs;

double SessionClocks() { return static_cast<double>(vpc::HostSessionNs()) * kClocksPerNs; }

void SleepClocks(double clocks) {
  auto ns = static_cast<long>(clocks / kClocksPerNs);
  timespec pause{ns / 1'000'000'000, ns % 1'000'000'000};
  nanosleep(&pause, nullptr);
}

}  // namespace

bool SoundOutput::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "vpc-monitor: no sound: %s\n", SDL_GetError());
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = Callback;
  wanted.userdata = this;
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
  if (device_ == 0) {
    std::fprintf(stderr, "vpc-monitor: no sound: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SoundOutput::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::PlayDigitised(std::vector<std::int16_t> samples, std::uint32_t request) {
  if (samples.empty()) finished_.store(request, std::memory_order_release);
  SDL_LockAudioDevice(device_);
  digitised_ = std::move(samples);
  digitisedPlayed_ = 0;
  digitisedRequest_ = request;
  SDL_UnlockAudioDevice(device_);
}

void SoundOutput::Callback(void* self, Uint8* stream, int bytes) {
  static_cast<SoundOutput*>(self)->Fill(reinterpret_cast<std::int16_t*>(stream),
                                        bytes / static_cast<int>(sizeof(std::int16_t)));
}

void SoundOutput::KeepPace(int count) {
  // A headless session keeps no real time: its schedule is rendered from the start, as fast as the device
  // takes it, so what sounds depends on the schedule alone.
  if (machine_.session.headless) {
    if (!started_) synth_.MoveTo(0);
    started_ = true;
    return;
  }
  double now = SessionClocks();
  double length = count * static_cast<double>(vpc::kTimerHz) / kRate;
  double target = now - kBehindClocks - length;  // where this buffer would begin, rendered just in time
  if (!started_) {
    synth_.MoveTo(target);
    started_ = true;
    return;
  }
  double ahead = synth_.Position() - target;
  const vpc::Speaker& speaker = machine_.speaker;
  if (ahead > kFarAheadClocks || -ahead > kFarBehindClocks) {
    synth_.MoveTo(target);
  } else if (ahead > 0) {
    SleepClocks(ahead);  // the device asks early: wait until the samples are final
  } else if (-ahead > length && ToneSynth::SilentAt(speaker, synth_.Position()) &&
             ToneSynth::SilentAt(speaker, target)) {
    synth_.MoveTo(target);  // behind: catch up where nothing sounds
  }
}

void SoundOutput::MixDigitised(std::int16_t* samples, int count) {
  if (digitisedPlayed_ >= digitised_.size()) return;
  std::size_t n = std::min(digitised_.size() - digitisedPlayed_, static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < n; ++i) {
    int mixed = samples[i] + digitised_[digitisedPlayed_ + i];
    samples[i] = static_cast<std::int16_t>(std::clamp(mixed, -32768, 32767));
  }
  digitisedPlayed_ += n;
  if (digitisedPlayed_ == digitised_.size()) finished_.store(digitisedRequest_, std::memory_order_release);
}

void SoundOutput::Fill(std::int16_t* samples, int count) {
  KeepPace(count);
  synth_.Render(machine_.speaker, samples, count);
  MixDigitised(samples, count);
}

}  // namespace monitor
