/*
 * Polls a shared request number, turns the named file into samples for the output, and stores the
 * number back as finished, waking futex waiters. seen_ holds the last request taken up and
 * reported_ the last one answered, so polling neither restarts a sound nor repeats a report. With
 * no open device the end is timed instead.
 */
#include "digitised_channel.hpp"

#include <SDL2/SDL.h>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "pc/sound_file.hpp"

namespace monitor {

bool LoadSound(const std::string& path, int rate, std::vector<std::int16_t>& samples, std::string& error) {
  // The same checks as the sound player's: a file changed since, or named by another program, is not trusted.
  std::vector<std::uint8_t> bytes;
  vpc::SoundFile sound;
  return vpc::ReadSoundFile(path, bytes, error) && vpc::LoadSoundFile(bytes, sound, error) &&
         vpc::ConvertSound(sound, rate, samples, error);
}

DigitisedChannel::DigitisedChannel(vpc::Machine& machine, SoundOutput& output)
    : channel_(machine.sound), output_(output) {
  // A request made before the monitor joined counts as answered: it is neither played nor
  // reported.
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
    // A finish of request 4 while seen_ is 5 is ignored, since the newer sound has yet to end.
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
    // A failed load counts as ended at once, or whoever waits for this number would go on waiting.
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
  // The store must come before the wake, so that a woken waiter finds the new number.
  channel_.finished.store(request, std::memory_order_release);
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&channel_.finished), FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

void DigitisedChannel::EndAll() {
  seen_ = channel_.requested.load(std::memory_order_acquire);
  Report(seen_);
}

}  // namespace monitor
