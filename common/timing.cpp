#include "timing.hpp"

#include <string>

#include "pc/clock.hpp"
#include "pc/costs.hpp"
#include "pc/journal.hpp"
#include "pc/speaker.hpp"
#include "state.hpp"

namespace quimbo {
namespace {

using detail::Pc;

constexpr double kStepsPerUnit = 22;  // a unit of duration is 22 x 1.5 = 33 tone steps
constexpr long kMaxSteps = 65535;
constexpr Integer kLowestFrequency = 37;

}  // namespace

Single ClockSeconds() {
  // The clock cannot change between two ticks: a loop that only reads it sleeps until the next one. The
  // second reading in a row is still taken at once, so a wait of no time ends without a tick's delay.
  detail::LastOperation before = detail::Last();
  if (before == detail::LastOperation::ClockAgain) vpc::SleepUntil(vpc::NextTickNs());
  detail::Operate(vpc::cost::kClock);
  bool repeated = before == detail::LastOperation::Clock || before == detail::LastOperation::ClockAgain;
  detail::Last() = repeated ? detail::LastOperation::ClockAgain : detail::LastOperation::Clock;
  return static_cast<Single>(vpc::TimeOfDayHundredths() / 100.0);
}

void PlayTone(Integer frequency, Single duration) {
  detail::Operate(vpc::cost::kTone);
  vpc::Speaker& speaker = Pc().speaker;
  if (duration < 0 || RoundHalfEven(duration) > kMaxSteps) QUIMBO_FAIL("Illegal function call");
  if (duration == 0) {
    vpc::Journal("silence");
    vpc::SilenceSpeaker(speaker, vpc::ToneStep());
    return;
  }
  long n = static_cast<long>(std::min(RoundHalfEven(kStepsPerUnit * duration), double{kMaxSteps}));
  if (n == 0) return;
  // Tones play back to back: wait until what is queued has begun its last step, so that this tone follows
  // it directly and the program stays about one tone ahead of the speaker.
  std::uint64_t end = speaker.endStep.load();
  while (end > 0 && vpc::ToneStep() + 1 < end) vpc::SleepUntil(vpc::StepStartNs(end - 1));
  std::uint16_t pitch = 0;
  if (frequency != 0) {
    if (frequency < kLowestFrequency) QUIMBO_FAIL("Illegal function call");
    pitch = static_cast<std::uint16_t>(vpc::kTimerHz / frequency);
  }
  auto length = static_cast<std::uint16_t>(std::min(n + n / 2, kMaxSteps));
  vpc::QueueTone(speaker, vpc::ToneStep(), pitch, length);
  vpc::Journal("tone " + std::to_string(frequency) + " " + std::to_string(length));
}

void RunCountingLoop(std::int32_t steps) {
  detail::Operate(steps > 0 ? vpc::cost::kCountingStep * static_cast<std::uint64_t>(steps) : 0);
}

Single RandomFraction() {
  detail::Operate(vpc::cost::kSimple);
  std::uint32_t& x = detail::State().random;
  x = static_cast<std::uint32_t>((static_cast<std::uint64_t>(x) * 0xFD43FD + 0xC39EC3) % 0x1000000);
  return static_cast<Single>(x / 16777216.0);
}

}  // namespace quimbo
