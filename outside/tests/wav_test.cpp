#include "vplay/wav.hpp"

#include <gtest/gtest.h>

#include "fixtures.hpp"

namespace outside::testing {
namespace {

std::optional<WavSound> Parse(const Bytes& file) {
  std::string problem;
  auto sound = ParseWav(file, problem);
  EXPECT_EQ(sound.has_value(), problem.empty()) << problem;
  return sound;
}

TEST(VplayWav, GivesTheLengthOfEveryFormat) {
  struct Case {
    std::uint32_t rate;
    unsigned channels, bits;
    std::uint32_t frames;
    std::uint64_t ns;
  };
  const Case cases[] = {
      {22050, 1, 16, 5513, 250'022'675},  // cut, not rounded
      {11025, 2, 8, 11025, 1'000'000'000},
      {44100, 2, 16, 3 * 44100, 3'000'000'000},
      {8000, 1, 8, 1, 125'000},
      {8000, 1, 16, 0, 0},
  };
  for (const Case& c : cases) {
    auto sound = Parse(MakeWav(c.rate, c.channels, c.bits, c.frames));
    ASSERT_TRUE(sound) << c.rate << " Hz " << c.channels << " x " << c.bits;
    EXPECT_EQ(sound->frames, c.frames);
    EXPECT_EQ(sound->LengthNs(), c.ns) << c.rate << " Hz " << c.channels << " x " << c.bits;
  }
}

TEST(VplayWav, StepsOverOtherChunksAndTheirPadding) {
  Bytes file = MakeWav(8000, 1, 8, 4000);
  // A chunk of odd length (and its pad byte) between the header and "fmt ".
  const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  file.insert(file.begin() + 12, list.begin(), list.end());
  auto sound = Parse(file);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->LengthNs(), 500'000'000u);
}

TEST(VplayWav, CountsOnlyWholeFramesOfData) {
  Bytes file = MakeWav(1000, 2, 16, 10);
  PutLittle(file, 40, 10 * 4 - 1, 4);  // the data chunk ends in the middle of the tenth frame
  file.pop_back();
  auto sound = Parse(file);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->frames, 9u);
}

TEST(VplayWav, RefusesFilesThatCannotBePlayed) {
  const Bytes good = MakeWav(22050, 1, 16, 100);
  struct Case {
    const char* what;
    std::function<void(Bytes&)> spoil;
  };
  const Case cases[] = {
      {"shorter than a RIFF header", [](Bytes& f) { f.resize(11); }},
      {"not RIFF", [](Bytes& f) { f[0] = 'X'; }},
      {"not WAVE", [](Bytes& f) { f[8] = 'X'; }},
      {"no fmt chunk", [](Bytes& f) { f[12] = 'X'; }},
      {"no data chunk", [](Bytes& f) { f[36] = 'X'; }},
      {"fmt chunk too short", [](Bytes& f) { PutLittle(f, 16, 14, 4); }},
      {"floating-point samples", [](Bytes& f) { PutLittle(f, 20, 3, 2); }},
      {"no channels", [](Bytes& f) { PutLittle(f, 22, 0, 2); }},
      {"six channels",
       [](Bytes& f) {
         PutLittle(f, 22, 6, 2);
         PutLittle(f, 32, 12, 2);
       }},
      {"rate 0", [](Bytes& f) { PutLittle(f, 24, 0, 4); }},
      {"24-bit samples",
       [](Bytes& f) {
         PutLittle(f, 34, 24, 2);
         PutLittle(f, 32, 3, 2);
       }},
      {"frame size that does not fit the format", [](Bytes& f) { PutLittle(f, 32, 4, 2); }},
      {"data longer than the file", [](Bytes& f) { PutLittle(f, 40, 201, 4); }},
      {"data size near 4 GiB", [](Bytes& f) { PutLittle(f, 40, 0xFFFFFFFF, 4); }},
      {"fmt size near 4 GiB", [](Bytes& f) { PutLittle(f, 16, 0xFFFFFFF0, 4); }},
      {"file ends inside a chunk header", [](Bytes& f) { f.resize(40); }},
  };
  for (const Case& c : cases) {
    Bytes file = good;
    c.spoil(file);
    EXPECT_FALSE(Parse(file)) << c.what;
  }
}

}  // namespace
}  // namespace outside::testing
