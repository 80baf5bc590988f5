#include "vplay/wav.hpp"

#include <cstring>

namespace outside {
namespace {

constexpr std::uint16_t kPcm = 1;

std::uint32_t Little(std::span<const std::uint8_t> file, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | file[at + static_cast<std::size_t>(i)];
  return value;
}

bool IsTag(std::span<const std::uint8_t> file, std::size_t at, const char* tag) {
  return std::memcmp(file.data() + at, tag, 4) == 0;
}

std::optional<WavSound> Refuse(std::string& problem, const char* why) {
  problem = why;
  return std::nullopt;
}

}  // namespace

std::uint64_t WavSound::LengthNs() const {
  // Fits 64 bits: at most 2^32 frames times 10^9.
  return rate == 0 ? 0 : frames * 1'000'000'000ull / rate;
}

std::optional<WavSound> ParseWav(std::span<const std::uint8_t> file, std::string& problem) {
  if (file.size() < 12 || !IsTag(file, 0, "RIFF") || !IsTag(file, 8, "WAVE")) {
    return Refuse(problem, "keine RIFF-WAVE-Datei");
  }
  WavSound sound;
  unsigned blockAlign = 0;
  bool haveFormat = false, haveData = false;
  std::uint64_t dataBytes = 0;
  // Chunks follow one another, each padded to an even length; sizes are checked before anything is read.
  for (std::size_t at = 12; !(haveFormat && haveData);) {
    if (file.size() - at < 8) return Refuse(problem, haveFormat ? "kein data-Block" : "kein fmt-Block");
    const std::uint64_t size = Little(file, at + 4, 4);
    const std::size_t body = at + 8;
    if (size > file.size() - body) return Refuse(problem, "Block länger als die Datei");
    if (IsTag(file, at, "fmt ")) {
      if (size < 16) return Refuse(problem, "fmt-Block zu kurz");
      if (Little(file, body, 2) != kPcm) return Refuse(problem, "keine PCM-Daten");
      sound.channels = Little(file, body + 2, 2);
      sound.rate = Little(file, body + 4, 4);
      blockAlign = Little(file, body + 12, 2);
      sound.bits = Little(file, body + 14, 2);
      haveFormat = true;
    } else if (IsTag(file, at, "data")) {
      dataBytes = size;
      haveData = true;
    }
    at = body + static_cast<std::size_t>(size);
    if (size % 2 != 0 && at < file.size()) ++at;
  }
  if (sound.channels != 1 && sound.channels != 2) return Refuse(problem, "weder mono noch stereo");
  if (sound.bits != 8 && sound.bits != 16) return Refuse(problem, "weder 8 noch 16 Bit");
  if (sound.rate == 0) return Refuse(problem, "Abtastrate 0");
  if (blockAlign != sound.channels * sound.bits / 8) return Refuse(problem, "Blockgröße passt nicht");
  sound.frames = dataBytes / blockAlign;
  return sound;
}

}  // namespace outside
