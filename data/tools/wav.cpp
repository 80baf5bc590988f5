/*
 * Writes samples as a WAV file and turns PCM WAV files back into samples. The small Put and Get
 * helpers handle the little-endian fields. DecodeWav first walks the chunks to find format and
 * data, then checks them, mixes the channels to mono and resamples; values stay in floating point
 * until the last step, so rounding happens once.
 */
#include "wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace datatools {
namespace {

void Put16(Bytes& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>(v >> 8 & 0xFF));
}

void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void PutTag(Bytes& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Get16, Get32 and Tag do not check bounds; the caller must have compared the offset with the file
// size.
unsigned Get16(const Bytes& b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t Get32(const Bytes& b, std::size_t at) {
  return Get16(b, at) | static_cast<std::uint32_t>(Get16(b, at + 2)) << 16;
}
bool Tag(const Bytes& b, std::size_t at, const char* tag) { return std::memcmp(b.data() + at, tag, 4) == 0; }

[[noreturn]] void Bad(const std::string& what) { throw std::runtime_error("unusable WAV file: " + what); }

}  // namespace

Bytes EncodeWav(const Samples& samples) {
  const std::size_t dataBytes = samples.size() * 2;
  // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of fmt chunk and 8 of data header,
  // 36 in all, plus the samples. The sum must fit 32 bits.
  if (dataBytes > std::numeric_limits<std::uint32_t>::max() - 36) throw std::runtime_error("sound too long for WAV");
  Bytes out;
  PutTag(out, "RIFF");
  Put32(out, static_cast<std::uint32_t>(36 + dataBytes));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kSampleRate);
  Put32(out, kSampleRate * 2);  // bytes per second
  Put16(out, 2);                // bytes per sample frame
  Put16(out, 16);               // bits per sample
  PutTag(out, "data");
  Put32(out, static_cast<std::uint32_t>(dataBytes));
  for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

Samples DecodeWav(const Bytes& file) {
  if (file.size() < 12 || !Tag(file, 0, "RIFF") || !Tag(file, 8, "WAVE")) Bad("no RIFF WAVE header");
  unsigned channels = 0, bits = 0;
  std::uint32_t rate = 0;
  std::size_t dataAt = 0, dataBytes = 0;
  for (std::size_t at = 12; at + 8 <= file.size();) {
    const std::size_t size = Get32(file, at + 4);
    const std::size_t body = at + 8;
    // The loop condition guarantees a whole chunk header, so this subtraction cannot wrap.
    const std::size_t available = std::min(size, file.size() - body);
    if (Tag(file, at, "fmt ")) {
      if (available < 16) Bad("fmt chunk cut short");
      if (Get16(file, body) != 1) Bad("not PCM");
      channels = Get16(file, body + 2);
      rate = Get32(file, body + 4);
      bits = Get16(file, body + 14);
    } else if (Tag(file, at, "data")) {
      dataAt = body;
      dataBytes = available;  // speech written to a pipe leaves the size unknown: read what is there
      break;
    }
    // Chunks are padded to an even length: one of 5 bytes takes up 6.
    at = body + size + (size & 1);
  }
  if (!channels || !rate) Bad("no fmt chunk before the data");
  // A chunk body starts at 20 or later, so 0 can mean "not found".
  if (!dataAt) Bad("no data chunk");
  if (bits != 8 && bits != 16) Bad(std::to_string(bits) + "-bit samples");
  const std::size_t frameBytes = channels * bits / 8;
  // Rounds down, dropping an incomplete frame at the end.
  const std::size_t frames = dataBytes / frameBytes;
  std::vector<double> mono(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    double sum = 0;
    for (unsigned c = 0; c < channels; ++c) {
      const std::size_t at = dataAt + f * frameBytes + c * bits / 8;
      // 8-bit samples are unsigned with silence at 128: 0 becomes -32768 and 255 becomes 32512.
      sum += bits == 8 ? (file[at] - 128) * 256.0 : static_cast<std::int16_t>(Get16(file, at));
    }
    mono[f] = sum / channels;
  }
  const std::size_t outFrames = frames * kSampleRate / rate;
  Samples out(outFrames);
  for (std::size_t i = 0; i < outFrames; ++i) {
    // Position in the source, in frames: from 11025 Hz, output 1 lies at 0.5, halfway between
    // frames 0 and 1.
    const double pos = static_cast<double>(i) * rate / kSampleRate;
    const auto left = static_cast<std::size_t>(pos);
    const double frac = pos - static_cast<double>(left);
    // The last frame has no right neighbour, so its value is held.
    const double right = left + 1 < frames ? mono[left + 1] : mono[left];
    const double v = mono[left] + (right - mono[left]) * frac;
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
  }
  return out;
}

}  // namespace datatools
