// The speaker rendered to a file by SDL's disk audio driver: a game program's tones as the monitor sounds
// them, sample by sample.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "pc/machine.hpp"
#include "pc/monitor/sound_output.hpp"
#include "pc/monitor/tone_synth.hpp"
#include "pc/session.hpp"
#include "pc/speaker.hpp"
#include "program_run.hpp"

namespace monitor::testing {
namespace {

namespace fs = std::filesystem;

constexpr double kRate = 48000;
constexpr double kTimerHz = 1193180;
constexpr double kSamplesPerStep = 2048 * kRate / kTimerHz;
constexpr int kLevel = ToneSynth::kAmplitude;

struct Tone {
  long start, length, pitch;
};

struct SweepRun {
  std::vector<Tone> tones;  // the schedule as the program left it
  std::string schedule;
  std::vector<std::int16_t> samples;
};

// The program queues its tones on a headless PC, where it never falls behind them; the monitor's sound
// output then renders that schedule through the disk audio driver, from the schedule alone.
SweepRun RunSweep(const fs::path& directory) {
  SweepRun run;
  {
    RunningProgram program({FIXTURE_PROGRAM, "sweep"}, {"VPC_HEADLESS=1"}, (directory / "errors.txt").string());
    while (auto line = program.ReadLine(30)) {
      run.schedule += *line + "\n";
      std::istringstream words(*line);
      std::string word;
      Tone tone{};
      if (words >> word >> tone.start >> tone.length >> tone.pitch && word == "tone") run.tones.push_back(tone);
    }
    EXPECT_EQ(program.WaitForExit(10), 0);
  }
  if (run.tones.empty()) return run;

  auto machine = std::make_unique<vpc::Machine>();
  machine->session.headless = true;
  vpc::detail::machine = machine.get();
  vpc::Speaker& speaker = machine->speaker;
  for (const Tone& tone : run.tones) {
    vpc::QueueTone(speaker, static_cast<std::uint64_t>(tone.start), static_cast<std::uint16_t>(tone.pitch),
                   static_cast<std::uint16_t>(tone.length));
  }
  fs::path sound = directory / "speaker.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", sound.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  const Tone& last = run.tones.back();
  auto wanted = static_cast<std::uintmax_t>((last.start + last.length + 100) * kSamplesPerStep) * 2;
  {
    SoundOutput output(*machine);
    EXPECT_TRUE(output.Open());
    for (int waited = 0; waited < 3000 && output.IsOpen(); ++waited) {
      std::error_code ignored;
      if (fs::file_size(sound, ignored) >= wanted) break;
      usleep(10'000);
    }
  }
  vpc::detail::machine = nullptr;
  std::ifstream file(sound, std::ios::binary);
  std::int16_t sample = 0;
  while (file.read(reinterpret_cast<char*>(&sample), sizeof sample)) run.samples.push_back(sample);
  return run;
}

// The edges of the square wave, in samples. A sample holds the mean level over its time, so one that an
// edge passes through tells where: the part of it still at the old level.
std::vector<double> Edges(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  std::vector<double> edges;
  std::size_t i = from;
  while (i < to && std::abs(samples[i]) != kLevel) ++i;
  while (i < to) {
    int level = samples[i];
    std::size_t next = i + 1;
    double part = 0;
    while (next < to && samples[next] == level) ++next;
    std::size_t across = next;
    while (across < to && std::abs(samples[across]) != kLevel) {
      part += (level > 0 ? samples[across] + kLevel : kLevel - samples[across]) / (2.0 * kLevel);
      ++across;
    }
    if (across >= to) break;
    if (samples[across] == -level) edges.push_back(static_cast<double>(next) + part);
    i = across;
  }
  return edges;
}

class SpeakerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { AdoptOrphans(); }
};

TEST_F(SpeakerTest, SoundsEveryToneForExactlyItsSteps) {
  fs::path directory = fs::temp_directory_path() / ("vpc-speaker-test-" + std::to_string(getpid()));
  fs::create_directories(directory);
  SweepRun run = RunSweep(directory);
  ASSERT_FALSE(run.tones.empty()) << run.schedule;

  // The schedule: 801 tones of 3 steps, the pause of 528 steps behind them, the closing tone.
  const std::vector<Tone>& tones = run.tones;
  ASSERT_EQ(tones.size(), 803u);
  for (int i = 0; i < 801; ++i) {
    EXPECT_EQ(tones[i].length, 3) << i;
    EXPECT_EQ(tones[i].pitch, static_cast<long>(kTimerHz) / (1000 - i)) << i;
  }
  EXPECT_EQ(tones[801].start - tones[0].start, 2403);
  for (std::size_t i = 1; i < tones.size(); ++i)
    EXPECT_EQ(tones[i].start, tones[i - 1].start + tones[i - 1].length) << i;
  EXPECT_EQ(tones[801].length, 528);
  EXPECT_EQ(tones[801].pitch, 0);

  // The sound: the sweep from its first sample, then exactly the pause, then the closing tone.
  const std::vector<std::int16_t>& samples = run.samples;
  auto sounding = [&](std::size_t i) { return samples[i] != 0; };
  std::size_t begin = 0;
  while (begin < samples.size() && !sounding(begin)) ++begin;
  ASSERT_LT(begin, samples.size()) << "no sound at all";
  auto at = [&](long step) {
    return static_cast<double>(begin) + static_cast<double>(step - tones[0].start) * kSamplesPerStep;
  };
  std::size_t pause = static_cast<std::size_t>(at(tones[801].start)) - 2;
  while (pause < samples.size() && sounding(pause)) ++pause;
  std::size_t closing = pause;
  while (closing < samples.size() && !sounding(closing)) ++closing;
  ASSERT_LT(closing, samples.size()) << "no closing tone";
  // Where a sound starts or stops within a sample, that sample holds the part of it that sounds (unless a
  // half wave ends in it too, which puts the estimate out by less than a sample).
  auto part = [&](std::size_t i) { return std::abs(samples[i]) / static_cast<double>(kLevel); };
  double sweepStart = static_cast<double>(begin) + 1 - part(begin);
  double sweepEnd = static_cast<double>(pause - 1) + part(pause - 1);
  double closingStart = static_cast<double>(closing) + 1 - part(closing);
  EXPECT_NEAR(sweepEnd - sweepStart, 2403 * kSamplesPerStep, 1.0) << "the sweep";
  EXPECT_NEAR(closingStart - sweepEnd, 528 * kSamplesPerStep, 1.0) << "the pause";
  for (std::size_t i = begin; i < pause; ++i) ASSERT_TRUE(sounding(i) || (i > begin && sounding(i - 1))) << i;

  // Every half wave as long as the pitches say (half a period is pitch / 2 clocks); one across two tones
  // takes a length between theirs.
  std::vector<double> edges = Edges(samples, begin, pause);
  ASSERT_GT(edges.size(), 4900u);
  auto halfWave = [&](double sample) {
    double step = (sample - static_cast<double>(begin)) / kSamplesPerStep;
    auto index = std::clamp<long>(static_cast<long>(step / 3), 0, 800);
    return static_cast<double>(tones[static_cast<std::size_t>(index)].pitch) / 2 / kTimerHz * kRate;
  };
  int wrong = 0;
  for (std::size_t k = 1; k < edges.size(); ++k) {
    double shortest = std::min(halfWave(edges[k - 1]), halfWave(edges[k]));
    double longest = std::max(halfWave(edges[k - 1]), halfWave(edges[k]));
    double length = edges[k] - edges[k - 1];
    if ((length < shortest - 0.01 || length > longest + 0.01) && wrong++ < 5) {
      ADD_FAILURE() << "half wave at sample " << edges[k - 1] << ": " << length << " samples, not " << shortest
                    << " to " << longest;
    }
  }
  EXPECT_EQ(wrong, 0);
  if (HasFailure()) {
    std::ofstream(directory / "schedule.txt") << run.schedule;
    ADD_FAILURE() << "the sound and the tones are kept in " << directory;
  } else {
    fs::remove_all(directory);
  }
}

// A WAV file of 16-bit mono samples.
void WriteWav(const fs::path& path, int rate, const std::vector<std::int16_t>& samples) {
  auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string header = "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) +
                       u16(2) + u16(16) + "data" + u32(bytes);
  std::ofstream file(path, std::ios::binary);
  file << header;
  file.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(bytes));
}

TEST_F(SpeakerTest, PlaysADigitisedSoundAndReportsItsEnd) {
  fs::path directory = fs::temp_directory_path() / ("vpc-sound-test-" + std::to_string(getpid()));
  fs::create_directories(directory);
  std::vector<std::int16_t> wave(11025);  // half a second at 22050 Hz
  for (std::size_t i = 0; i < wave.size(); ++i) wave[i] = (i / 25) % 2 ? 10000 : -10000;
  WriteWav(directory / "beep.wav", 22050, wave);
  std::ofstream(directory / "broken.wav") << "RIFF, but no more";
  // 20 KB at 1 Hz: hours of sound, gigabytes once converted. The monitor refuses it as the sound player does.
  WriteWav(directory / "slow.wav", 1, std::vector<std::int16_t>(10240, 1000));

  struct Case {
    const char* file;
    long shortestMs, longestMs;  // until the end is reported
    double seconds;              // of sound
  };
  for (Case c : {Case{"beep.wav", 500, 700, 0.5},
                 {"broken.wav", 0, 200, 0},
                 {"slow.wav", 0, 200, 0},
                 {"missing.wav", 0, 200, 0}}) {
    fs::path sound = directory / (std::string(c.file) + ".raw");
    RunningProgram program({FIXTURE_PROGRAM, "sound", (directory / c.file).string()},
                           {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + sound.string()},
                           (directory / "errors.txt").string());
    auto greeting = program.ReadLine(10);
    ASSERT_TRUE(greeting && greeting->starts_with("monitor ")) << c.file;
    program.EndsWith(std::stoi(greeting->substr(8)));
    auto line = program.ReadLine(10);
    ASSERT_TRUE(line && line->starts_with("ended after ")) << c.file;
    long ms = std::stol(line->substr(12));
    EXPECT_GE(ms, c.shortestMs) << c.file;
    EXPECT_LE(ms, c.longestMs) << c.file;
    EXPECT_EQ(program.WaitForExit(10), 0) << c.file;
    EXPECT_TRUE(WaitForOrphan(std::stoi(greeting->substr(8)), 10)) << c.file;
    std::ifstream file(sound, std::ios::binary);
    std::int16_t sample = 0;
    long index = 0, first = -1, last = -1;
    for (; file.read(reinterpret_cast<char*>(&sample), sizeof sample); ++index) {
      if (std::abs(sample) < 5000) continue;
      if (first < 0) first = index;
      last = index;
    }
    EXPECT_NEAR(static_cast<double>(last + 1 - first) / kRate, c.seconds, 0.002) << c.file;
  }
  fs::remove_all(directory);
}

}  // namespace
}  // namespace monitor::testing
