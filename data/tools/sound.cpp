/*
 * Renders a text description of a sound into 16-bit samples. BuildSound runs a Composer, which
 * reads statements in order and appends the samples of each to one output, so pieces follow each
 * other and are not mixed. Tones, sweeps and noise pass through Emit, which applies volume and
 * edge fades; speech comes from the caller's Speaker and is scaled by its own peak. The chosen
 * wave, the oscillator's phase and the noise state carry over from statement to statement.
 */
#include "sound.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "source_text.hpp"

namespace datatools {
namespace {

constexpr int kDefaultVolume = 80;  // percent of full scale
// At 22050 Hz this is 44.1 samples.
constexpr double kEdgeSeconds = 0.002;
constexpr int kLongest = 60000;  // ms, for any one statement

enum class Wave { kSine, kSquare, kTriangle, kSaw };

// One cycle of the wave for a phase from 0 up to but not including 1, with results from -1 to 1.
// The triangle starts at -1, and its two halves meet at 1 in the middle.
double Shape(Wave wave, double phase) {
  switch (wave) {
    case Wave::kSine:
      return std::sin(2 * std::numbers::pi * phase);
    case Wave::kSquare:
      return phase < 0.5 ? 1.0 : -1.0;
    case Wave::kTriangle:
      return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::kSaw:
      return 2 * phase - 1;
  }
  return 0;
}

class Composer {
 public:
  Composer(const std::string& name, std::string_view text, const Speaker& speak) : lines_(name, text), speak_(speak) {}

  Samples Run() {
    while (lines_.Next()) {
      if (lines_.Skippable()) continue;
      const auto t = lines_.Tokens();
      const std::string& word = t[0].text;
      if (word == "wave") {
        SetWave(t);
      } else if (word == "tone") {
        Tone(t);
      } else if (word == "sweep") {
        Sweep(t);
      } else if (word == "noise") {
        Noise(t);
      } else if (word == "silence") {
        if (t.size() != 2) lines_.Fail("expected 'silence <ms>'");
        // Silence leaves the phase alone, so the next tone takes up the cycle where the last one
        // stopped.
        out_.resize(out_.size() + Length(t[1]), 0);
      } else if (word == "speak") {
        Speak(t);
      } else {
        lines_.Fail("unknown statement '" + word + "'");
      }
    }
    // Reached, for example, by a source that only sets the wave.
    if (out_.empty()) lines_.Fail("the sound is empty");
    return out_;
  }

 private:
  // Gains from 0 to 1 at the start and end of a piece, 0.8 unless the statement says otherwise.
  struct Level {
    double start = kDefaultVolume / 100.0;
    double end = kDefaultVolume / 100.0;
  };

  std::size_t Length(const Token& ms) const {
    // Adding 500 rounds to the nearest sample: 1 ms gives 22550 / 1000 = 22. The shortest piece
    // therefore still has samples, and the longest product, about 1.32 billion, fits 32 bits.
    return (static_cast<std::size_t>(ParseNumber(ms, 1, kLongest, "duration (ms)", lines_)) * kSampleRate + 500) / 1000;
  }
  // Half the sample rate, 11025 Hz, is the highest frequency the samples can represent.
  double Hz(const Token& t) const { return ParseNumber(t, 1, kSampleRate / 2, "frequency (Hz)", lines_); }

  // Trailing "volume <percent>" and "fade <percent>" (the volume reached at the end).
  Level Volume(const std::vector<Token>& t, std::size_t from, const char* form) const {
    Level level;
    bool faded = false;
    for (std::size_t i = from; i < t.size(); i += 2) {
      if (i + 1 >= t.size()) lines_.Fail(std::string("expected '") + form + "'");
      const double pct = ParseNumber(t[i + 1], 0, 100, t[i].text, lines_) / 100.0;
      if (t[i].text == "volume") {
        level.start = pct;
        // Without a fade the level stays flat. The flag makes the order of the options irrelevant:
        // "fade 0 volume 50" and "volume 50 fade 0" both run from 0.5 to 0.
        if (!faded) level.end = pct;
      } else if (t[i].text == "fade") {
        level.end = pct;
        faded = true;
      } else {
        lines_.Fail(std::string("expected '") + form + "'");
      }
    }
    return level;
  }

  void SetWave(const std::vector<Token>& t) {
    static constexpr std::pair<const char*, Wave> kWaves[] = {
        {"sine", Wave::kSine}, {"square", Wave::kSquare}, {"triangle", Wave::kTriangle}, {"saw", Wave::kSaw}};
    if (t.size() == 2) {
      for (const auto& [name, wave] : kWaves) {
        if (t[1].text == name) {
          wave_ = wave;
          return;
        }
      }
    }
    lines_.Fail("expected 'wave sine|square|triangle|saw'");
  }

  void Tone(const std::vector<Token>& t) {
    if (t.size() < 3) lines_.Fail("expected 'tone <hz> <ms> [volume <%>] [fade <%>]'");
    const double hz = Hz(t[1]);
    Oscillate(hz, hz, Length(t[2]), Volume(t, 3, "tone <hz> <ms> [volume <%>] [fade <%>]"));
  }

  void Sweep(const std::vector<Token>& t) {
    if (t.size() < 4) lines_.Fail("expected 'sweep <hz0> <hz1> <ms> [volume <%>] [fade <%>]'");
    Oscillate(Hz(t[1]), Hz(t[2]), Length(t[3]), Volume(t, 4, "sweep <hz0> <hz1> <ms> [volume <%>] [fade <%>]"));
  }

  // The phase runs on from one tone to the next, so a melody has no jumps between its notes.
  void Oscillate(double hz0, double hz1, std::size_t n, Level level) {
    for (std::size_t i = 0; i < n; ++i) {
      const double along = static_cast<double>(i) / static_cast<double>(n);
      Emit(Shape(wave_, phase_), level, i, n);
      // The phase advances by cycles per sample: 441 Hz adds 0.02, so a cycle takes 50 samples. In
      // a sweep the frequency moves linearly and stops one step short of hz1.
      phase_ += (hz0 + (hz1 - hz0) * along) / kSampleRate;
      // Keeps only the fraction, because Shape expects a phase below 1.
      phase_ -= std::floor(phase_);
    }
  }

  void Noise(const std::vector<Token>& t) {
    if (t.size() < 2) lines_.Fail("expected 'noise <ms> [volume <%>] [fade <%>]'");
    const std::size_t n = Length(t[1]);
    const Level level = Volume(t, 2, "noise <ms> [volume <%>] [fade <%>]");
    for (std::size_t i = 0; i < n; ++i) {
      // xorshift32 from a fixed seed: the same source always builds the same file.
      noise_ ^= noise_ << 13;
      noise_ ^= noise_ >> 17;
      noise_ ^= noise_ << 5;
      // Maps the 32-bit state to -1..1: 4294967295 / 2147483647.5 - 1 is 1.
      Emit(static_cast<double>(noise_) / 2147483647.5 - 1.0, level, i, n);
    }
  }

  // Each piece fades in and out over a few milliseconds so that pieces join without clicks.
  void Emit(double value, Level level, std::size_t i, std::size_t n) {
    const double along = static_cast<double>(i) / static_cast<double>(n);
    // Short pieces use a quarter of their length for each edge, so the two fades cannot overlap:
    // 22 samples give 5.5.
    const double edge = std::min(kEdgeSeconds * kSampleRate, static_cast<double>(n) / 4);
    // Counts from 1 at both ends, so in a long piece the first and last samples get 1 / 44.1 of
    // the gain. It needs i below n, as the subtraction is unsigned.
    const double fromEdge = static_cast<double>(std::min(i, n - 1 - i)) + 1;
    const double gain = (level.start + (level.end - level.start) * along) * std::min(1.0, fromEdge / edge);
    out_.push_back(static_cast<std::int16_t>(std::lround(std::clamp(value * gain, -1.0, 1.0) * 32767)));
  }

  void Speak(const std::vector<Token>& t) {
    const char* form = "speak <voice> \"<text>\" [volume <%>] [pitch <0..99>] [speed <words per minute>]";
    // Three fixed tokens plus pairs make an odd count, so an option without a value is caught here
    // and the loop below can step by two.
    if (t.size() < 3 || t[1].quoted || !t[2].quoted || t[2].text.empty() || t.size() % 2 == 0) {
      lines_.Fail(std::string("expected '") + form + "'");
    }
    SpeechRequest request{t[1].text, t[2].text, -1, -1};
    double volume = kDefaultVolume / 100.0;
    for (std::size_t i = 3; i + 1 < t.size(); i += 2) {
      if (t[i].text == "volume") {
        volume = ParseNumber(t[i + 1], 0, 100, "volume", lines_) / 100.0;
      } else if (t[i].text == "pitch") {
        request.pitch = ParseNumber(t[i + 1], 0, 99, "pitch", lines_);
      } else if (t[i].text == "speed") {
        request.speed = ParseNumber(t[i + 1], 80, 450, "speed", lines_);
      } else {
        lines_.Fail(std::string("expected '") + form + "'");
      }
    }
    // Tested only when a speak statement turns up, so other sources build with an empty Speaker.
    if (!speak_) lines_.Fail("speak needs the espeak-ng program");
    Samples said;
    try {
      said = speak_(request);
    } catch (const std::exception& e) {
      lines_.Fail(e.what());
    }
    int peak = 0;
    // Widened to int first, because -32768 has no positive 16-bit counterpart.
    for (std::int16_t s : said) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // Also guards the division by peak that follows; a speaker returning no samples ends here too.
    if (peak == 0) lines_.Fail("the speech came out silent");
    // Lines are brought to the same loudness whatever the voice's own level.
    const double scale = volume * 32767 / peak;
    // The loudest sample lands on the volume: at 80 percent and a peak of 16384 it becomes 26214.
    // Speech skips Emit and so gets no edge fades.
    for (std::int16_t s : said) out_.push_back(static_cast<std::int16_t>(std::lround(s * scale)));
  }

  SourceLines lines_;
  // Only a reference, so the caller's Speaker must outlive the Composer.
  const Speaker& speak_;
  Samples out_;
  Wave wave_ = Wave::kSine;
  double phase_ = 0;
  // The state must not be 0, since xorshift would then stay at 0. It runs on between noise
  // statements, so two in one source differ.
  std::uint32_t noise_ = 0x2545F491;
};

}  // namespace

Samples BuildSound(const std::string& name, std::string_view text, const Speaker& speak) {
  return Composer(name, text, speak).Run();
}

}  // namespace datatools
