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
constexpr std::int64_t kSleepAboveNs = 1'000'000;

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

// Real runs: each operation takes its cost in real time too, so that the PC has the same speed on every
// host, as fast as the machine the game was made for, and a level's speed calibration finds the same
// frame repeat count as in a headless run. Short costs are spun off (they are the game's real work),
// long ones slept.
void Pace(std::uint64_t ns) {
  static std::int64_t due = 0;  // when the operations so far have taken their time
  std::int64_t now = Monotonic();
  due = std::max(due, now) + static_cast<std::int64_t>(ns);
  if (due - now > kSleepAboveNs) {
    timespec at{static_cast<time_t>(due / kNsPerSecond), static_cast<long>(due % kNsPerSecond)};
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
  }
  while (Monotonic() < due) {
  }
}

}  // namespace

std::uint64_t SessionNs() {
  const Session& session = Pc().session;
  if (session.headless) return session.virtualNs.load(std::memory_order_relaxed);
  return static_cast<std::uint64_t>(Monotonic() - session.epochNs);
}

void Charge(std::uint64_t ns) {
  Session& session = Pc().session;
  if (session.headless) {
    std::uint64_t now = session.virtualNs.load(std::memory_order_relaxed) + ns;
    session.virtualNs.store(now, std::memory_order_relaxed);
    if (now >= session.limitNs) PowerOff();
  } else {
    Pace(ns);
  }
  RunDueEvents();
  CheckPower();
}

std::int32_t TimeOfDayHundredths() {
  const Session& session = Pc().session;
  if (session.headless) {
    return VirtualTimeOfDay(session.startHundredths, Periods(SessionNs(), kTickDivisor));
  }
  auto ticks = static_cast<std::int64_t>(Periods(static_cast<std::uint64_t>(LocalNsOfDay()), kTickDivisor));
  return static_cast<std::int32_t>(TickHundredths(ticks % kTicksPerDay));
}

std::uint64_t NextTickNs() {
  const Session& session = Pc().session;
  std::uint64_t now = SessionNs();
  if (session.headless) return PeriodStartNs(Periods(now, kTickDivisor) + 1, kTickDivisor);
  auto ofDay = static_cast<std::uint64_t>(LocalNsOfDay());
  std::uint64_t next = PeriodStartNs(Periods(ofDay, kTickDivisor) + 1, kTickDivisor);
  return now + (next - ofDay);
}

std::optional<std::uint64_t> SecondsToNs(const std::string& text) {
  char* end = nullptr;
  double seconds = std::strtod(text.c_str(), &end);
  // Written so that NaN fails too.
  if (end == text.c_str() || *end != '\0' || !(seconds >= 0 && seconds <= kLongestSessionSeconds)) return std::nullopt;
  return static_cast<std::uint64_t>(seconds * 1e9 + 0.5);
}

std::uint64_t ToneStep() { return Periods(SessionNs(), kStepDivisor); }

std::uint64_t StepStartNs(std::uint64_t step) { return PeriodStartNs(step, kStepDivisor); }

void SleepUntil(std::uint64_t ns) {
  Session& session = Pc().session;
  if (session.headless) {
    std::uint64_t now = session.virtualNs.load(std::memory_order_relaxed);
    if (ns > now) Charge(ns - now);
    return;
  }
  // In slices, so that a long wait (a tone of a minute) still ends soon after the PC is switched off.
  for (std::uint64_t now = SessionNs(); now < ns; now = SessionNs()) {
    std::int64_t wake = session.epochNs + static_cast<std::int64_t>(std::min(ns, now + kPowerCheckNs));
    timespec at{static_cast<time_t>(wake / kNsPerSecond), static_cast<long>(wake % kNsPerSecond)};
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr);
    CheckPower();
  }
  CheckPower();
}

}  // namespace vpc
