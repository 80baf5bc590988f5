#include "digitised_channel.hpp"

#include <SDL2/SDL.h>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>

namespace monitor {

bool LoadSound(const std::string& path, int rate, std::vector<std::int16_t>& samples, std::string& error) {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.c_str(), &spec, &data, &length) == nullptr) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioCVT convert{};
  if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, rate) < 0) {
    error = SDL_GetError();
    SDL_FreeWAV(data);
    return false;
  }
  std::vector<Uint8> buffer(static_cast<std::size_t>(length) * static_cast<std::size_t>(convert.len_mult));
  std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  convert.buf = buffer.data();
  convert.len = static_cast<int>(length);
  if (convert.needed && SDL_ConvertAudio(&convert) < 0) {
    error = SDL_GetError();
    return false;
  }
  std::size_t bytes = convert.needed ? static_cast<std::size_t>(convert.len_cvt) : length;
  samples.resize(bytes / sizeof(std::int16_t));
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
  return true;
}

DigitisedChannel::DigitisedChannel(vpc::Machine& machine, SoundOutput& output)
    : channel_(machine.sound), output_(output) {
  seen_ = reported_ = channel_.requested.load(std::memory_order_acquire);
}

void DigitisedChannel::Update(std::uint64_t nowNs) {
  std::uint32_t request = channel_.requested.load(std::memory_order_acquire);
  if (request != seen_) {
    seen_ = request;
    Start(request, nowNs);
  }
  if (output_.IsOpen()) {
    std::uint32_t finished = output_.FinishedDigitised();
    if (finished == seen_) Report(finished);
  } else if (timedRequest_ == seen_ && nowNs >= timedEndNs_) {
    Report(timedRequest_);
  }
}

void DigitisedChannel::Start(std::uint32_t request, std::uint64_t nowNs) {
  char path[sizeof channel_.path + 1] = {};
  std::memcpy(path, channel_.path, sizeof channel_.path);  // ended by a 0 byte whatever vplay wrote
  std::vector<std::int16_t> samples;
  std::string error;
  if (!LoadSound(path, SoundOutput::kRate, samples, error)) {
    std::fprintf(stderr, "vpc-monitor: cannot play %s: %s\n", path, error.c_str());
    Report(request);
    return;
  }
  if (output_.IsOpen()) {
    output_.PlayDigitised(std::move(samples), request);
  } else {
    timedRequest_ = request;
    timedEndNs_ = nowNs + samples.size() * 1'000'000'000ull / SoundOutput::kRate;
  }
}

void DigitisedChannel::Report(std::uint32_t request) {
  if (request == reported_) return;
  reported_ = request;
  channel_.finished.store(request, std::memory_order_release);
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&channel_.finished), FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

void DigitisedChannel::EndAll() {
  seen_ = channel_.requested.load(std::memory_order_acquire);
  Report(seen_);
}

}  // namespace monitor
