/*
 * Checks tones, random numbers, the clock and the counting loop against a virtual PC. The tone
 * tests call PlayTone and then read the speaker's queue directly, while the others compare
 * returned values or the session time that passed. A fresh PC is set up before values are
 * compared, because the random sequence and the clock carry on from call to call.
 */
#include "common/timing.hpp"

#include <gtest/gtest.h>

#include "pc/clock.hpp"
#include "pc/costs.hpp"
#include "pc/speaker.hpp"
#include "support/fresh_pc.hpp"

namespace quimbo {
namespace {

class ToneTest : public testing::PcTest {
 protected:
  std::uint64_t Queued() const { return pc->speaker.queued.load(); }
  // The queue is a ring and `queued` counts on without wrapping to it, so the newest tone lies at
  // (queued - 1) modulo the capacity. At least one tone must have been queued.
  vpc::Tone Last() const { return vpc::UnpackTone(pc->speaker.slots[(Queued() - 1) % vpc::Speaker::kCapacity].load()); }
};

TEST_F(ToneTest, DurationBecomesToneSteps) {
  struct Case {
    float duration;
    int steps;  // 0: nothing queued
  };
  // The expected steps fit 22 x duration, rounded, then times 1.5 and cut: 0.5 gives 11, then
  // 16.5, so 16; 0.02 gives 0.44, so nothing.
  for (Case c : {Case{0.02f, 0}, {0.023f, 1}, {0.035f, 1}, {0.03f, 1}, {0.1f, 3}, {0.5f, 16}, {1, 33}, {16, 528}}) {
    std::uint64_t before = Queued();
    PlayTone(1000, c.duration);
    if (c.steps == 0) {
      EXPECT_EQ(Queued(), before) << c.duration;
    } else {
      ASSERT_EQ(Queued(), before + 1) << c.duration;
      EXPECT_EQ(Last().length, c.steps) << c.duration;
      // 1193180 / 1000, cut to a whole number.
      EXPECT_EQ(Last().pitch, 1193) << c.duration;
    }
    PlayTone(1000, 0);  // stops the speaker for the next case
  }
}

TEST_F(ToneTest, PauseAndLongestDuration) {
  PlayTone(0, 16);
  EXPECT_EQ(Last().pitch, 0);
  EXPECT_EQ(Last().length, 528);
  PlayTone(0, 0);
  PlayTone(37, 65535.4f);  // 22 x d is capped, and so is the length
  EXPECT_EQ(Last().length, 65535);
  EXPECT_EQ(Last().pitch, 1193180 / 37);
}

TEST_F(ToneTest, BadFrequencyOrDurationFails) {
  auto fails = testing::ReportPattern("Illegal function call");
  EXPECT_EXIT(PlayTone(30, 1), ::testing::ExitedWithCode(0), fails);
  EXPECT_EXIT(PlayTone(-5, 1), ::testing::ExitedWithCode(0), fails);
  EXPECT_EXIT(PlayTone(1000, -0.1f), ::testing::ExitedWithCode(0), fails);
  EXPECT_EXIT(PlayTone(1000, 65535.6f), ::testing::ExitedWithCode(0), fails);
}

TEST_F(ToneTest, SweepPlaysBackToBackOneToneAhead) {
  std::uint64_t first = 0;
  for (int f = 1000; f >= 200; --f) {
    PlayTone(static_cast<Integer>(f), 0.1f);
    if (f == 1000) first = Last().start;
    // Each call returns once the tone before it is in its last step.
    EXPECT_GE(vpc::ToneStep() + 1, Last().start) << f;
    // Together the two checks allow just two moments for the return: the step before the new tone
    // starts, or its first step.
    EXPECT_LE(vpc::ToneStep(), Last().start) << f;
  }
  // 1000 down to 200 is 801 tones; at 3 steps each they fill 801 x 3 = 2403 steps.
  EXPECT_EQ(Queued(), 801u);
  EXPECT_EQ(pc->speaker.endStep.load() - first, 2403u);  // about 4.12 s
  PlayTone(0, 16);
  // The pause starts exactly where the last tone ends, so there is no gap in the sweep.
  EXPECT_EQ(Last().start - first, 2403u);
}

TEST_F(ToneTest, ZeroDurationDropsWhatIsQueued) {
  PlayTone(500, 10);
  PlayTone(600, 10);
  std::uint64_t now = vpc::ToneStep();
  PlayTone(700, 0);
  // The end moves back to the present step, so the rest of the 600 tone is gone and the 700 is not
  // queued.
  EXPECT_EQ(pc->speaker.endStep.load(), now);
  vpc::Tone tone{};
  EXPECT_FALSE(vpc::ToneAt(pc->speaker, now, tone));
}

TEST(RandomFraction, EveryRunDrawsTheSameSequence) {
  testing::FreshPc();
  // The tolerance is half a unit of the seventh decimal.
  EXPECT_NEAR(RandomFraction(), 0.7055475, 5e-8);
  EXPECT_NEAR(RandomFraction(), 0.533424, 5e-8);
  EXPECT_NEAR(RandomFraction(), 0.5795186, 5e-8);
  testing::FreshPc();
  // After a fresh start the fourth draw equals the first, not the next of the sequence.
  EXPECT_NEAR(RandomFraction(), 0.7055475, 5e-8);
}

TEST(ClockSeconds, FallsBackToZeroAtMidnight) {
  testing::FreshPc("23:59:59.99");
  EXPECT_FLOAT_EQ(ClockSeconds(), 86399.99f);
  EXPECT_FLOAT_EQ(ClockSeconds(), 86399.99f);  // still the same tick
  EXPECT_EQ(ClockSeconds(), 0.0f);             // a loop on the clock sleeps to the next tick, the first of the day
  EXPECT_FLOAT_EQ(ClockSeconds(), 0.05f);
}

TEST(ClockSeconds, AdvancesInTicks) {
  testing::FreshPc("12:00:00.00");
  EXPECT_FLOAT_EQ(ClockSeconds(), 43200.0f);
  EXPECT_FLOAT_EQ(ClockSeconds(), 43200.0f);
  // Ticks fall at 0.0549, 0.1098 and 0.1647 s, which cut to 0.05, 0.10 and 0.16; the gaps between
  // readings are therefore uneven.
  EXPECT_FLOAT_EQ(ClockSeconds(), 43200.05f);  // one tick is 54.9 ms, cut to hundredths
  EXPECT_FLOAT_EQ(ClockSeconds(), 43200.10f);
  EXPECT_FLOAT_EQ(ClockSeconds(), 43200.16f);
}

TEST(RunCountingLoop, EachStepCostsTheSameTime) {
  testing::FreshPc();
  struct Case {
    std::int32_t steps;
    std::uint64_t ns;
  };
  // The cost is exactly proportional, from one step to 100000; zero and negative counts run no
  // step and cost nothing.
  for (Case c : {Case{200, 200 * vpc::cost::kCountingStep},
                 {100000, 100000 * vpc::cost::kCountingStep},
                 {1, vpc::cost::kCountingStep},
                 {0, 0},
                 {-5, 0}}) {
    std::uint64_t before = vpc::SessionNs();
    RunCountingLoop(c.steps);
    EXPECT_EQ(vpc::SessionNs() - before, c.ns) << c.steps;
  }
}

}  // namespace
}  // namespace quimbo
