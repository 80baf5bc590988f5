#include "vplay/sound_channel.hpp"

#include <linux/futex.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "pc/clock.hpp"
#include "pc/session.hpp"

namespace outside {
namespace {

// How long past a sound's end the monitor may take to report it before the player stops waiting.
constexpr std::uint64_t kGraceNs = 2'000'000'000;
// How often the wait looks at the power switch and the monitor.
constexpr std::uint64_t kLookNs = 100'000'000;

void Wake(std::atomic<std::uint32_t>& word) {
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE, INT32_MAX, nullptr, nullptr, 0);
}

void WaitOn(std::atomic<std::uint32_t>& word, std::uint32_t seen, std::uint64_t ns) {
  timespec timeout{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT, seen, &timeout, nullptr, 0);
  vpc::AfterHostWait();
}

bool MonitorAlive() {
  pid_t monitor = vpc::Pc().session.monitorPid.load();
  return monitor > 0 && kill(monitor, 0) == 0;
}

// Hands the sound to the monitor and waits for its report; the counters wrap, so they are compared by
// their difference.
void PlayInWindow(vpc::SoundChannel& channel, std::uint64_t endNs) {
  std::uint32_t request = channel.requested.load() + 1;
  channel.requested.store(request);
  Wake(channel.requested);
  for (;;) {
    std::uint32_t finished = channel.finished.load();
    if (static_cast<std::int32_t>(finished - request) >= 0) return;
    vpc::CheckPower();
    std::uint64_t now = vpc::SessionNs();
    if (now >= endNs + kGraceNs) return;
    if (!MonitorAlive()) {
      vpc::SleepUntil(endNs);
      return;
    }
    WaitOn(channel.finished, finished, kLookNs);
  }
}

}  // namespace

void PlaySound(const std::string& absolutePath, std::uint64_t lengthNs) {
  vpc::SoundChannel& channel = vpc::Pc().sound;
  const std::uint64_t endNs = vpc::SessionNs() + lengthNs;
  if (!vpc::HasWindow()) {
    vpc::SleepUntil(endNs);
    return;
  }
  // The path is complete before the request that announces it.
  std::memcpy(channel.path, absolutePath.c_str(), std::min(absolutePath.size() + 1, sizeof channel.path));
  channel.path[sizeof channel.path - 1] = '\0';
  PlayInWindow(channel, endNs);
}

}  // namespace outside
