/*
 * Parses WAV files built in memory and checks the frame count, rate and length in nanoseconds that
 * come out. Accepted files cover plain PCM, other encodings and an extra chunk before the format.
 * Refused files are copies of one good file with a header field changed or the end cut off, except
 * for the overlong one, which is built anew. All of them pass through one helper, which also
 * checks that there is an error message exactly when there is no sound.
 */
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
  // The length is frames x 1,000,000,000 / rate: one frame at 8000 Hz is 125,000 ns. Channels and
  // sample size do not enter into it, since a frame holds one sample of each channel.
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

// The encodings that sound editors write besides 8 and 16-bit PCM, each 100 frames or one block long.
TEST(VplayWav, TakesEveryEncodingThatSdlsLoaderReads) {
  // Writes each value as 16 bits, low byte first. Negative values come out in two's complement:
  // -256 becomes 00h FFh.
  auto words = [](std::initializer_list<int> values) {
    Bytes bytes;
    for (int v : values) {
      bytes.push_back(static_cast<std::uint8_t>(v));
      bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    return bytes;
  };
  // The first two bytes hold the actual format code, 1 for PCM, in the place of the FFFEh that
  // stands in the format field.
  const Bytes pcmGuid = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
  // 22 counts the bytes after itself: 2 for the valid bits, 4 for the speaker mask, low word
  // first, and 16 for the identifier added below.
  Bytes extensible = words({22, 16, 4, 0});
  extensible.insert(extensible.end(), pcmGuid.begin(), pcmGuid.end());
  Bytes imaBlock(256, 0);
  Bytes msBlock(256, 0);
  msBlock[1] = 16;  // the first delta
  struct Case {
    const char* what;
    Bytes file;
    std::uint64_t frames;
  };
  // Frames come from the block layout. An IMA block of 256 bytes has a 4-byte header with one
  // sample and two samples in each other byte, 1 + 252 x 2 = 505. An MS block has a 7-byte header
  // with two samples, 2 + 249 x 2 = 500. The 32 in its extra data counts 4 bytes and seven
  // coefficient pairs of 4 bytes.
  const Case cases[] = {
      {"24-bit PCM", MakeEncodedWav(1, 8000, 3, 24, {}, Bytes(300, 0)), 100},
      {"32-bit floating point", MakeEncodedWav(3, 8000, 4, 32, words({0}), Bytes(400, 0)), 100},
      {"A-law", MakeEncodedWav(6, 8000, 1, 8, words({0}), Bytes(100, 0xD5)), 100},
      {"u-law", MakeEncodedWav(7, 8000, 1, 8, words({0}), Bytes(100, 0xFF)), 100},
      {"the extensible header", MakeEncodedWav(0xFFFE, 8000, 2, 16, extensible, Bytes(200, 0)), 100},
      {"IMA ADPCM", MakeEncodedWav(0x11, 8000, 256, 4, words({2, 505}), imaBlock), 505},
      {"MS ADPCM",
       MakeEncodedWav(2, 8000, 256, 4,
                      words({32, 500, 7, 256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232}), msBlock),
       500},
  };
  for (const Case& c : cases) {
    auto sound = Parse(c.file);
    ASSERT_TRUE(sound) << c.what;
    EXPECT_EQ(sound->frames, c.frames) << c.what;
    EXPECT_EQ(sound->rate, 8000u) << c.what;
  }
}

TEST(VplayWav, StepsOverOtherChunksAndTheirPadding) {
  Bytes file = MakeWav(8000, 1, 8, 4000);
  // A chunk of odd length (and its pad byte) between the header and "fmt ".
  const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // Offset 12 is just behind "WAVE". The chunk claims 3 bytes but takes 4, so a parser that
  // forgets the pad byte would look for the next chunk one byte too early.
  file.insert(file.begin() + 12, list.begin(), list.end());
  auto sound = Parse(file);
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->LengthNs(), 500'000'000u);
}

TEST(VplayWav, RefusesFilesThatCannotBePlayed) {
  // 100 frames of 2 bytes make 200 data bytes: a size of 201 passes the end of the file, and 199
  // splits the last frame.
  const Bytes good = MakeWav(22050, 1, 16, 100);
  struct Case {
    const char* what;
    std::function<void(Bytes&)> spoil;
  };
  // The sizes near 4 GiB wrap round in 32-bit sums: 44 + FFFFFFFFh gives 43, which would seem to
  // lie inside the file. The overlong sound has a single frame more than 600 s at 4000 Hz.
  const Case cases[] = {
      {"shorter than a RIFF header", [](Bytes& f) { f.resize(11); }},
      {"not RIFF", [](Bytes& f) { f[0] = 'X'; }},
      {"not WAVE", [](Bytes& f) { f[8] = 'X'; }},
      {"no fmt chunk", [](Bytes& f) { f[12] = 'X'; }},
      {"no data chunk", [](Bytes& f) { f[36] = 'X'; }},
      {"fmt chunk too short", [](Bytes& f) { PutLittle(f, 16, 14, 4); }},
      {"16-bit floating point", [](Bytes& f) { PutLittle(f, 20, 3, 2); }},
      {"no channels", [](Bytes& f) { PutLittle(f, 22, 0, 2); }},
      {"six channels",
       [](Bytes& f) {
         // Frame size and channel count change together, 6 x 2 = 12 bytes, so that these two
         // fields agree.
         PutLittle(f, 22, 6, 2);
         PutLittle(f, 32, 12, 2);
       }},
      {"rate 0", [](Bytes& f) { PutLittle(f, 24, 0, 4); }},
      // Rates and lengths the channel cannot take: 1 Hz would make minutes of every byte.
      {"rate 1 Hz", [](Bytes& f) { PutLittle(f, 24, 1, 4); }},
      {"rate 3999 Hz", [](Bytes& f) { PutLittle(f, 24, 3999, 4); }},
      {"rate 192001 Hz", [](Bytes& f) { PutLittle(f, 24, 192001, 4); }},
      {"longer than ten minutes", [](Bytes& f) { f = MakeWav(4000, 1, 8, 4000 * 600 + 1); }},
      {"24-bit samples",
       [](Bytes& f) {
         // With frames of 3 bytes the 200 data bytes do not divide evenly: 66 frames take 198 and
         // 2 are left over. 24-bit PCM with whole frames is accepted in the test of the encodings.
         PutLittle(f, 34, 24, 2);
         PutLittle(f, 32, 3, 2);
       }},
      {"frame size that does not fit the format", [](Bytes& f) { PutLittle(f, 32, 4, 2); }},
      {"data longer than the file", [](Bytes& f) { PutLittle(f, 40, 201, 4); }},
      {"data ending inside a sample frame", [](Bytes& f) { PutLittle(f, 40, 199, 4); }},
      {"data size near 4 GiB", [](Bytes& f) { PutLittle(f, 40, 0xFFFFFFFF, 4); }},
      {"fmt size near 4 GiB", [](Bytes& f) { PutLittle(f, 16, 0xFFFFFFF0, 4); }},
      {"file ends inside a chunk header", [](Bytes& f) { f.resize(40); }},
  };
  for (const Case& c : cases) {
    // Each case spoils a fresh copy, so no damage carries over to the next.
    Bytes file = good;
    c.spoil(file);
    EXPECT_FALSE(Parse(file)) << c.what;
  }
}

}  // namespace
}  // namespace outside::testing
