/*
 * Renders tones queued on a speaker through the synthesiser at 48000 Hz and checks the samples
 * alone, with no audio device or monitor process. Each test queues tones in steps of 2048 timer
 * clocks, turns them into samples from step 0 on, then measures where sound begins and ends or how
 * often the sign flips. Expected positions are steps times samples per step, about 82.39.
 */
#include "pc/monitor/tone_synth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "pc/speaker.hpp"

namespace monitor {
namespace {

constexpr int kRate = 48000;
constexpr double kClocksPerSample = 1193180.0 / kRate;
constexpr double kSamplesPerStep = 2048 / kClocksPerSample;

// One synthesiser serves all pieces, so its position and wave must carry over from call to call.
// The last piece is cut to what is left: 6000 samples in pieces of 37 end with one of 6.
std::vector<std::int16_t> Render(const vpc::Speaker& speaker, int count, int piece = 256) {
  ToneSynth synth(kRate);
  synth.MoveTo(0);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
  for (int done = 0; done < count; done += piece) {
    synth.Render(speaker, samples.data() + done, std::min(piece, count - done));
  }
  return samples;
}

// The samples that are not silent: the first and the one behind the last.
std::pair<int, int> Sounding(const std::vector<std::int16_t>& samples) {
  // Both stay -1 when every sample is silent.
  int first = -1, end = -1;
  for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
    if (samples[static_cast<std::size_t>(i)] == 0) continue;
    if (first < 0) first = i;
    end = i + 1;
  }
  return {first, end};
}

int SignChanges(const std::vector<std::int16_t>& samples, int from, int to) {
  int changes = 0;
  for (int i = from + 1; i < to; ++i) {
    // Zero counts as not positive, so a fall from high to silence is a change, one from low to
    // silence is not.
    changes += (samples[static_cast<std::size_t>(i)] > 0) != (samples[static_cast<std::size_t>(i - 1)] > 0);
  }
  return changes;
}

TEST(ToneSynth, AToneSoundsItsStepsAtItsPitch) {
  auto speaker = std::make_unique<vpc::Speaker>();
  vpc::QueueTone(*speaker, 10, 1193, 58);  // 1000.15 Hz for 58 steps: 99.55 ms
  std::vector<std::int16_t> samples = Render(*speaker, 8000);
  auto [first, end] = Sounding(samples);
  // Step 10 falls at sample 823.9; sample 823 already holds a little of the tone, hence rounding
  // down here and up at the end.
  EXPECT_EQ(first, static_cast<int>(10 * kSamplesPerStep));
  EXPECT_EQ(end, static_cast<int>(std::ceil(68 * kSamplesPerStep)));
  // Two sign changes per period: 99.55 periods.
  EXPECT_NEAR(SignChanges(samples, first, end), 2 * 99.55, 1.5);
  // Full level between the edges, and as long high as low.
  long sum = 0;
  for (int i = first; i < end; ++i) sum += samples[static_cast<std::size_t>(i)];
  EXPECT_LT(std::abs(sum), ToneSynth::kAmplitude * 50);
  EXPECT_EQ(samples[static_cast<std::size_t>(first + 5)], ToneSynth::kAmplitude);
}

TEST(ToneSynth, PitchZeroAndTheGapsBetweenTonesAreSilent) {
  auto speaker = std::make_unique<vpc::Speaker>();
  vpc::QueueTone(*speaker, 0, 0, 100);
  vpc::QueueTone(*speaker, 0, 2000, 10);    // follows the pause, at step 100
  vpc::QueueTone(*speaker, 200, 2000, 10);  // after a gap
  std::vector<std::int16_t> samples = Render(*speaker, 20000);
  auto [first, end] = Sounding(samples);
  EXPECT_EQ(first, static_cast<int>(100 * kSamplesPerStep));
  EXPECT_EQ(end, static_cast<int>(std::ceil(210 * kSamplesPerStep)));
  // Rounded inwards, since the samples at both borders still hold part of a tone.
  EXPECT_EQ(Sounding({samples.begin() + static_cast<long>(std::ceil(110 * kSamplesPerStep)),
                      samples.begin() + static_cast<long>(200 * kSamplesPerStep)}),
            std::make_pair(-1, -1));
}

TEST(ToneSynth, SilencingCutsTheToneAndDropsTheQueue) {
  auto speaker = std::make_unique<vpc::Speaker>();
  vpc::QueueTone(*speaker, 0, 1500, 100);
  vpc::QueueTone(*speaker, 0, 1800, 100);
  vpc::SilenceSpeaker(*speaker, 40);
  auto [first, end] = Sounding(Render(*speaker, 12000));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(end, static_cast<int>(std::ceil(40 * kSamplesPerStep)));
}

TEST(ToneSynth, TonesOfOnePitchJoinWithoutABreakAndBuffersDoNotMatter) {
  auto speaker = std::make_unique<vpc::Speaker>();
  for (int i = 0; i < 20; ++i) vpc::QueueTone(*speaker, 0, 3000, 3);
  std::vector<std::int16_t> whole = Render(*speaker, 6000, 6000);
  // Were the wave restarted at each tone, every 3 steps would give 4 changes, 80 in all, outside
  // the tolerance below.
  EXPECT_EQ(Render(*speaker, 6000, 37), whole);
  // Half waves of 1500 clocks all along: 60 steps of 2048 clocks hold 81.9 of them.
  EXPECT_NEAR(SignChanges(whole, 0, static_cast<int>(60 * kSamplesPerStep)), 81.9, 1);
}

}  // namespace
}  // namespace monitor
