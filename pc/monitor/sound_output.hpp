// The sound of the virtual PC on the host's sound device: the speaker's tones, with the digitised sounds
// mixed in.
//
// The speaker is rendered a little behind the session clock, so that what is rendered is final: a tone
// queued at a tone step sounds from that step in full, and a silenced one stops exactly where it was
// cut. The device's demand for samples is held to the session clock, so the sound neither runs ahead nor
// falls behind; after a stall it catches up in a pause of the speaker, or at once when far behind.
#pragma once

#include <SDL2/SDL_audio.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "pc/machine.hpp"
#include "tone_synth.hpp"

namespace monitor {

class SoundOutput {
 public:
  static constexpr int kRate = 48000;
  static constexpr int kBufferSamples = 256;  // 5.3 ms

  explicit SoundOutput(vpc::Machine& machine) : machine_(machine), synth_(kRate) {}
  ~SoundOutput() { Close(); }
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  // Opens the default sound device; false (with the reason on standard error) when there is none.
  bool Open();
  bool IsOpen() const { return device_ != 0; }
  void Close();

  // Plays mono 16-bit samples at kRate as digitised sound number `request`, cutting short the one before.
  void PlayDigitised(std::vector<std::int16_t> samples, std::uint32_t request);
  // The latest digitised sound that has played to its end.
  std::uint32_t FinishedDigitised() const { return finished_.load(std::memory_order_acquire); }

 private:
  static void Callback(void* self, Uint8* stream, int bytes);
  void Fill(std::int16_t* samples, int count);
  void KeepPace(int count);
  void MixDigitised(std::int16_t* samples, int count);

  vpc::Machine& machine_;
  SDL_AudioDeviceID device_ = 0;
  ToneSynth synth_;
  bool started_ = false;
  std::vector<std::int16_t> digitised_;  // guarded by the device lock
  std::size_t digitisedPlayed_ = 0;
  std::uint32_t digitisedRequest_ = 0;
  std::atomic<std::uint32_t> finished_{0};
};

}  // namespace monitor
