/*
 * Checks WAV coding, the sound source language and speech. Word, Long and Tag pick header fields
 * out of encoded bytes, while Peak and zero crossings measure loudness and pitch without fixing
 * each sample. BuildSound gets its speech from a callback, so most speech rules are tested with
 * canned samples; only the last test runs the real espeak-ng program.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "espeak.hpp"
#include "sound.hpp"
#include "source_text.hpp"
#include "wav.hpp"

namespace {

using datatools::Bytes;
using datatools::Samples;

// Reads little-endian, as RIFF files store numbers. There is no bounds check, so callers assert
// the size first.
unsigned Word(const Bytes& b, std::size_t at) { return b[at] | b[at + 1] << 8; }
unsigned Long(const Bytes& b, std::size_t at) { return Word(b, at) | Word(b, at + 2) << 16; }
std::string Tag(const Bytes& b, std::size_t at) {
  return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
}

// Samples are widened to int before abs, so -32768 counts as 32768. The range is [from, to), with
// the end cut to the sample count.
int Peak(const Samples& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  int peak = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak;
}

Samples Build(const std::string& source, const datatools::Speaker& speak = {}) {
  return datatools::BuildSound("s.txt", source, speak);
}

TEST(Wav, HeaderSizesAndFormat) {
  const Samples samples = {0, 1, -1, 32767, -32768};
  const Bytes wav = datatools::EncodeWav(samples);
  ASSERT_EQ(wav.size(), 44u + 10u);
  EXPECT_EQ(Tag(wav, 0), "RIFF");
  // The RIFF size leaves out its own tag and length field: 54 - 8 = 46 here.
  EXPECT_EQ(Long(wav, 4), wav.size() - 8);
  EXPECT_EQ(Tag(wav, 8), "WAVE");
  EXPECT_EQ(Tag(wav, 12), "fmt ");
  EXPECT_EQ(Long(wav, 16), 16u);
  EXPECT_EQ(Word(wav, 20), 1u);  // PCM
  EXPECT_EQ(Word(wav, 22), 1u);  // mono
  EXPECT_EQ(Long(wav, 24), 22050u);
  EXPECT_EQ(Long(wav, 28), 44100u);  // bytes per second
  EXPECT_EQ(Word(wav, 32), 2u);      // block align
  EXPECT_EQ(Word(wav, 34), 16u);
  EXPECT_EQ(Tag(wav, 36), "data");
  EXPECT_EQ(Long(wav, 40), 10u);
  // Samples start at byte 44, so the fourth, 32767, is at 44 + 3 * 2 = 50.
  EXPECT_EQ(Word(wav, 50), 0x7FFFu);
  EXPECT_EQ(Word(wav, 52), 0x8000u);
  EXPECT_EQ(datatools::DecodeWav(wav), samples);
}

TEST(Wav, DecodeMixesChannelsAndResamples) {
  // 8-bit stereo at 44100 Hz, with a LIST chunk of odd size before the data as editors write it.
  Bytes f;
  auto tag = [&f](const char* t) {
    for (int i = 0; i < 4; ++i) f.push_back(static_cast<std::uint8_t>(t[i]));
  };
  auto put32 = [&f](unsigned v) {
    for (int i = 0; i < 4; ++i) f.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&f](unsigned v) { f.push_back(v & 0xFF), f.push_back(static_cast<std::uint8_t>(v >> 8)); };
  tag("RIFF"), put32(0), tag("WAVE");
  tag("fmt "), put32(16), put16(1), put16(2), put32(44100), put32(88200), put16(2), put16(8);
  // The length says 3 but four bytes follow: RIFF pads odd chunks to an even size. A reader that
  // skips just 3 would miss the data tag.
  tag("LIST"), put32(3), put32(0x00030201);
  tag("data"), put32(8);
  for (std::uint8_t b : {128, 128, 192, 192, 64, 64, 255, 1}) f.push_back(b);  // 0, +64, -64, left and right cancel
  // 8-bit samples centre on 128, so the frames average to 0, 64, -64 and 0. Halving the rate keeps
  // the first and third, and -64 * 256 = -16384.
  EXPECT_EQ(datatools::DecodeWav(f), (Samples{0, -16384}));                    // every other frame of four

  Bytes floats = datatools::EncodeWav({1, 2});
  floats[20] = 3;  // IEEE float
  EXPECT_THROW(datatools::DecodeWav(floats), std::runtime_error);
  // Twenty bytes end right after the fmt chunk's header, with its body cut off.
  EXPECT_THROW(datatools::DecodeWav(Bytes(f.begin(), f.begin() + 20)), std::runtime_error);
}

TEST(Sound, ToneLengthPitchAndVolume) {
  const Samples s = Build("tone 440 250 volume 50\n");
  ASSERT_EQ(s.size(), 5513u);  // 0.25 s, rounded to whole samples
  EXPECT_NEAR(Peak(s), 16384, 100);
  int crossings = 0;
  // 440 Hz for a quarter of a second is 110 cycles with two sign changes each, 220 in all; the
  // tolerance covers the ends.
  for (std::size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  EXPECT_NEAR(crossings, 220, 2);
  EXPECT_LT(std::abs(s.front()), 200);  // faded in and out: no click
  EXPECT_LT(std::abs(s.back()), 200);
}

TEST(Sound, PiecesFollowOneAnother) {
  const std::string source =
      "wave square\n"
      "sweep 200 2000 100 volume 100 fade 0\n"
      "silence 50\n"
      "noise 20 volume 30\n";
  const Samples s = Build(source);
  // At 22050 Hz, 100 ms is 2205 samples, 50 ms is 1102.5 rounded up to 1103, and 20 ms is 441. The
  // ranges below start from these sums.
  ASSERT_EQ(s.size(), 2205u + 1103u + 441u);
  EXPECT_GT(Peak(s, 0, 500), 30000);
  EXPECT_LT(Peak(s, 2000, 2205), 3500);  // faded out by the end of the sweep
  EXPECT_EQ(Peak(s, 2205, 2205 + 1103), 0);
  // 30 percent of 32767 is about 9830.
  EXPECT_NEAR(Peak(s, 3308), 9830, 400);
  EXPECT_EQ(Build(source), s);  // the noise is the same every build
}

TEST(Sound, SpeechIsAskedForAndNormalised) {
  datatools::SpeechRequest asked;
  // After C++ unescaping the source holds \"Gott\", and the speaker must receive the quotes
  // without their backslashes.
  const Samples s = Build("tone 1000 10\nspeak de \"Grüß \\\"Gott\\\"!\" pitch 40 speed 150 volume 50\n",
                          [&asked](const datatools::SpeechRequest& r) {
                            asked = r;
                            return Samples{0, 1000, -2000, 500};
                          });
  EXPECT_EQ(asked.voice, "de");
  EXPECT_EQ(asked.text, "Grüß \"Gott\"!");
  EXPECT_EQ(asked.pitch, 40);
  EXPECT_EQ(asked.speed, 150);
  ASSERT_EQ(s.size(), 221u + 4u);
  // The loudest sample, 2000, is scaled to volume 50, 16384. That factor of 8.192 turns 1000 into
  // 8192 and 500 into 4096.
  EXPECT_EQ(Samples(s.end() - 4, s.end()), (Samples{0, 8192, -16384, 4096}));
}

TEST(Sound, RejectsBadSourcesNamingTheLine) {
  // All-zero speech has no peak to scale by, so it must be reported as an error. The other cases
  // fail without depending on what is spoken.
  const datatools::Speaker silent = [](const datatools::SpeechRequest&) { return Samples(100, 0); };
  struct Case {
    std::string source;
    int line;
    std::string message;
  } cases[] = {
      {"tone 440\n", 1, "expected 'tone"},
      {"tone 0 100\n", 1, "frequency (Hz) 0 is outside"},
      {"tone 440 100 volume 101\n", 1, "volume 101 is outside 0..100"},
      {"tone 440 100 loud 5\n", 1, "expected 'tone"},
      {"\nsilence 0\n", 2, "duration (ms) 0 is outside"},
      {"wave pulse\n", 1, "expected 'wave sine|square|triangle|saw'"},
      {"speak de Hallo\n", 1, "expected 'speak"},
      {"speak de \"Hallo\" pitch 100\n", 1, "pitch 100 is outside 0..99"},
      {"speak de \"Hallo\"\n", 1, "came out silent"},
      {"# nothing\n", 1, "the sound is empty"},
      {"beep 5\n", 1, "unknown statement 'beep'"},
  };
  for (const Case& c : cases) {
    try {
      Build(c.source, silent);
      ADD_FAILURE() << "accepted:\n" << c.source;
    } catch (const datatools::SourceError& e) {
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(Espeak, SaysGermanAndFailsLoudlyOnAnUnknownVoice) {
  // Builds of other checkouts may run this test at the same time.
  const std::string scratch = ::testing::TempDir() + "data_tests_speech_" + std::to_string(getpid());
  // The text's leading '-' would read as an option on a command line. A pitch of -1 leaves the
  // program's default in place.
  const Samples said = datatools::SpeakWithEspeak(ESPEAK_NG_PROGRAM, scratch, {"de", "-Grüß Gott!", -1, 160});
  // More than a quarter of a second of sound, loud enough not to be silence; the exact samples are
  // left open.
  EXPECT_GT(said.size(), 22050u / 4);
  EXPECT_GT(Peak(said), 1000);
  EXPECT_THROW(datatools::SpeakWithEspeak(ESPEAK_NG_PROGRAM, scratch, {"zzz", "Hallo", -1, -1}), std::runtime_error);
}

}  // namespace
