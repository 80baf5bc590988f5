#include "clock.hpp"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "script.hpp"
#include "session.hpp"

namespace vpc {
namespace {

constexpr std::int64_t kNsPerSecond = 1'000'000'000;
constexpr std::uint64_t kPowerCheckNs = 20'000'000;

std::int64_t Monotonic() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

__extension__ typedef unsigned __int128 Wide;  // products of nanoseconds and timer clocks need 128 bits

// Whole timer periods of `divisor` input clocks that fit into `ns`.
std::uint64_t Periods(std::uint64_t ns, std::int64_t divisor) {
  return static_cast<std::uint64_t>(Wide(ns) * kTimerHz / (Wide(divisor) * kNsPerSecond));
}

// The first nanosecond of period `k`.
std::uint64_t PeriodStartNs(std::uint64_t k, std::int64_t divisor) {
  Wide scaled = Wide(k) * divisor * kNsPerSecond;
  return static_cast<std::uint64_t>((scaled + kTimerHz - 1) / kTimerHz);
}

// Hundredths of a second in `ticks` BIOS ticks, cut to whole hundredths as DOS reports them.
std::int64_t TickHundredths(std::int64_t ticks) { return ticks * kTickDivisor * 100 / kTimerHz; }

// Headless runs start at a time of day given in hundredths; ticks count from the start of the session,
// and the tick that reaches midnight resets the day to 0, as the BIOS counter does.
std::int32_t VirtualTimeOfDay(std::uint32_t startHundredths, std::uint64_t ticks) {
  // The first tick at or past midnight.
  std::int64_t midnight =
      ((kHundredthsPerDay - startHundredths) * kTimerHz + kTickDivisor * 100 - 1) / (kTickDivisor * 100);
  auto k = static_cast<std::int64_t>(ticks);
  if (k < midnight) return static_cast<std::int32_t>(startHundredths + TickHundredths(k));
  return static_cast<std::int32_t>(TickHundredths((k - midnight) % kTicksPerDay));
}

// Real runs: the host's local time of day, in nanoseconds since midnight.
std::int64_t LocalNsOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  std::int64_t seconds = (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec;
  return seconds * kNsPerSecond + now.tv_nsec;
}

// Runs with a window keep the PC at the speed of the machine the game was made for, on every host: the
// programs' time (session.virtualNs) advances by what their operations cost, as in a headless run, and is
// held to the host's clock. Operations run at the host's speed and the time they owe builds up; it is paid
// by sleeping where a program can see time pass (the clock, the keyboard, the tone queue), or when it has
// run far ahead. Time that the host loses (a busy machine) leaves the programs behind its clock, and the
// operations then run without sleeping until they have caught up, so that a level's speed calibration
// finds the same count as in a headless run. Only a loss beyond kCatchUpNs is let go.
constexpr std::int64_t kOwedNs = 1'000'000;       // owed time that a point of seeing pays
constexpr std::int64_t kRunAheadNs = 20'000'000;  // owed time that operations pay with nothing seen between them
constexpr std::int64_t kCatchUpNs = 100'000'000;

std::int64_t HostNs() { return Monotonic() - Pc().session.epochNs.load(std::memory_order_relaxed); }

// The programs' time, brought within kCatchUpNs of the host's clock.
std::int64_t ProgramNs(std::int64_t host) {
  std::atomic<std::uint64_t>& time = Pc().session.virtualNs;
  auto ns = static_cast<std::int64_t>(time.load(std::memory_order_relaxed));
  if (host - ns > kCatchUpNs) {
    ns = host - kCatchUpNs;
    time.store(static_cast<std::uint64_t>(ns), std::memory_order_relaxed);
  }
  return ns;
}

// Sleeps until the host's clock reaches `ns`, in slices, so that a long wait (a tone of a minute) still ends
// soon after the PC is switched off.
void SleepToHost(std::int64_t ns) {
  const Session& session = Pc().session;
  for (std::int64_t host = HostNs(); host < ns; host = HostNs()) {
    std::int64_t wake =
        session.epochNs.load(std::memory_order_relaxed) + std::min(ns, host + static_cast<std::int64_t>(kPowerCheckNs));
    timespec at{static_cast<time_t>(wake / kNsPerSecond), static_cast<long>(wake % kNsPerSecond)};
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
    CheckPower();
  }
}

void PayOwed(std::int64_t above) {
  std::int64_t host = HostNs();
  std::int64_t ns = ProgramNs(host);
  if (ns - host > above) SleepToHost(ns);
}

}  // namespace

std::uint64_t SessionNs() {
  const Session& session = Pc().session;
  if (session.headless) return session.virtualNs.load(std::memory_order_relaxed);
  return static_cast<std::uint64_t>(ProgramNs(HostNs()));
}

std::uint64_t HostSessionNs() { return static_cast<std::uint64_t>(std::max<std::int64_t>(HostNs(), 0)); }

void detail::ChargeAndPace(std::uint64_t ns) {
  Session& session = Pc().session;
  std::uint64_t now = session.virtualNs.load(std::memory_order_relaxed) + ns;
  session.virtualNs.store(now, std::memory_order_relaxed);
  if (session.headless) {
    if (now >= session.limitNs) PowerOff();
  } else {
    PayOwed(kRunAheadNs);
  }
  RunDueEvents();
  CheckPower();
}

void KeepPace() {
  if (!Pc().session.headless) PayOwed(kOwedNs);
}

void AfterHostWait() {
  if (Pc().session.headless) return;
  std::int64_t host = HostNs();
  std::atomic<std::uint64_t>& time = Pc().session.virtualNs;
  if (static_cast<std::int64_t>(time.load(std::memory_order_relaxed)) < host) {
    time.store(static_cast<std::uint64_t>(host), std::memory_order_relaxed);
  }
}

void StartTimeOfDay() {
  Session& session = Pc().session;
  std::int64_t host = HostNs();
  session.virtualNs.store(static_cast<std::uint64_t>(host));
  session.clockOriginNs.store(static_cast<std::uint64_t>(host));
  session.startHundredths.store(static_cast<std::uint32_t>(LocalNsOfDay() / (kNsPerSecond / 100)));
}

std::int32_t TimeOfDayHundredths() {
  const Session& session = Pc().session;
  KeepPace();
  std::uint64_t origin = session.clockOriginNs.load(std::memory_order_relaxed);
  return VirtualTimeOfDay(session.startHundredths.load(std::memory_order_relaxed),
                          Periods(SessionNs() - origin, kTickDivisor));
}

std::uint64_t NextTickNs() {
  KeepPace();
  std::uint64_t origin = Pc().session.clockOriginNs.load(std::memory_order_relaxed);
  return origin + PeriodStartNs(Periods(SessionNs() - origin, kTickDivisor) + 1, kTickDivisor);
}

std::optional<std::uint64_t> SecondsToNs(const std::string& text) {
  char* end = nullptr;
  double seconds = std::strtod(text.c_str(), &end);
  // Written so that NaN fails too.
  if (end == text.c_str() || *end != '\0' || !(seconds >= 0 && seconds <= kLongestSessionSeconds)) return std::nullopt;
  return static_cast<std::uint64_t>(seconds * 1e9 + 0.5);
}

std::uint64_t ToneStep() {
  if (Pc().session.headless) return Periods(SessionNs(), kStepDivisor);
  // The speaker plays on the host's clock: a tone queued now starts no earlier than the host's present.
  return Periods(std::max(SessionNs(), HostSessionNs()), kStepDivisor);
}

std::uint64_t StepStartNs(std::uint64_t step) { return PeriodStartNs(step, kStepDivisor); }

void SleepUntil(std::uint64_t ns) {
  Session& session = Pc().session;
  if (session.headless) {
    std::uint64_t now = session.virtualNs.load(std::memory_order_relaxed);
    if (ns > now) Charge(ns - now);
    return;
  }
  // The host's clock is waited for; then the programs' time is at the end of the wait, as in a headless run.
  std::uint64_t until = std::max(ns, SessionNs());
  SleepToHost(static_cast<std::int64_t>(until));
  if (until > session.virtualNs.load(std::memory_order_relaxed)) {
    session.virtualNs.store(until, std::memory_order_relaxed);
  }
  CheckPower();
}

}  // namespace vpc
