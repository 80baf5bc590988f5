// Time on the virtual PC: the session clock, the BIOS time of day and the tone player's steps.
//
// Real runs use the host's clocks. Headless runs use a virtual clock that only moves when a platform
// operation charges its cost (costs.hpp) or a sleeping poll jumps ahead, so every run is the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "script.hpp"
#include "session.hpp"

namespace vpc {

constexpr std::int64_t kTimerHz = 1193180;    // the timer chip's input clock
constexpr std::int64_t kTickDivisor = 65536;  // one BIOS clock tick, about 54.9 ms
constexpr std::int64_t kStepDivisor = 2048;   // one step of the tone player, about 1.7164 ms
constexpr std::int64_t kHundredthsPerDay = 8640000;
constexpr std::int64_t kTicksPerDay = 1573040;  // the BIOS counter wraps to 0 at midnight

// The programs' nanoseconds since the start of the session: the time that their operations have cost and
// that they have waited. With a window it is held to the host's clock (see clock.cpp).
std::uint64_t SessionNs();

// Nanoseconds since the start of the session on the host's clock, by which the monitor shows and sounds.
std::uint64_t HostSessionNs();

namespace detail {
void ChargeAndPace(std::uint64_t ns);
}  // namespace detail

// Charges a platform operation's cost to the programs' time and lets due script events happen. Inline,
// since the levels run thousands of operations a frame: a headless run without a script only counts.
inline void Charge(std::uint64_t ns) {
  Session& session = Pc().session;
  if (!session.headless || detail::scripted) {
    detail::ChargeAndPace(ns);
    return;
  }
  std::uint64_t now = session.virtualNs.load(std::memory_order_relaxed) + ns;
  session.virtualNs.store(now, std::memory_order_relaxed);
  if (now >= session.limitNs) PowerOff();
  if (session.powerOff.load(std::memory_order_relaxed)) PowerOffExit();
}

// With a window, where a program can see time pass: waits out the time its operations owe. Headless: nothing.
void KeepPace();

// With a window, after a wait for the host (a key, a child process): the programs' time has gone on with it.
void AfterHostWait();

// With a window, at the start of a program: the time of day starts its ticks now, at the host's time of day,
// as a headless run's at the start of its session; the programs' time is the host's.
void StartTimeOfDay();

// The time of day in hundredths of a second since midnight, advancing once per BIOS tick.
std::int32_t TimeOfDayHundredths();

// The session time at which the time of day next advances.
std::uint64_t NextTickNs();

// The tone player's step count since the start of the session, and the session time at which a step begins.
std::uint64_t ToneStep();
std::uint64_t StepStartNs(std::uint64_t step);

// The longest time a session may be given (VPC_LIMIT, a key script's t=): a hundred years, far below where the
// virtual clock's nanoseconds would overflow.
constexpr double kLongestSessionSeconds = 100.0 * 365 * 24 * 60 * 60;

// A number of seconds from 0 to kLongestSessionSeconds, as nanoseconds (rounded); nothing for any other text.
std::optional<std::uint64_t> SecondsToNs(const std::string& text);

// Waits until the session time `ns`; a headless run jumps there.
void SleepUntil(std::uint64_t ns);

}  // namespace vpc
