/*
 * Takes a WAV file from disk to 16-bit mono samples at a wanted rate, in three steps.
 * ReadSoundFile fetches the bytes, LoadSoundFile decodes them and checks their bounds, and
 * ConvertSound changes format, channels and rate. Each step returns false with the reason in
 * `problem`. In between, a SoundFile keeps the file's own format, so the output rate need not be
 * known when it is loaded.
 */
#include "sound_file.hpp"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace vpc {

// Multiplying before dividing keeps fractions of a second: 11025 frames at 44100 Hz give
// 250,000,000 ns. A rate of 0 gives 0 and not a division by zero.
std::uint64_t SoundFile::LengthNs() const {
  // Fits 64 bits: frames are bounded by the file's size.
  return rate == 0 ? 0 : frames * 1'000'000'000ull / rate;
}

bool LoadSoundFile(std::span<const std::uint8_t> bytes, SoundFile& sound, std::string& problem) {
  if (bytes.size() > kLargestSoundFile) {
    problem = "Datei zu groß";
    return false;
  }
  // A data chunk that reaches past the end of the file, or ends inside a frame, is a broken file.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
  // The size check above keeps the cast to int in range. SDL refuses a size of 0, so empty input
  // ends in the failure below.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close `source`, also when loading fails.
  if (source == nullptr || SDL_LoadWAV_RW(source, 1, &spec, &data, &length) == nullptr) {
    problem = std::string("kein lesbarer WAV-Klang: ") + SDL_GetError();
    return false;
  }
  sound.rate = static_cast<std::uint32_t>(spec.freq);
  sound.channels = spec.channels;
  sound.format = spec.format;
  // 16-bit stereo has 2 * 16 / 8 = 4 bytes a frame, so 1000 bytes are 250 frames.
  const unsigned frameBytes = sound.channels * SDL_AUDIO_BITSIZE(spec.format) / 8;
  sound.frames = frameBytes == 0 ? 0 : length / frameBytes;
  // The samples are copied and SDL's buffer is freed before the checks, so their early returns
  // have nothing to release. `sound` is already filled when one of them fails; its contents count
  // only after a true result.
  sound.samples.assign(data, data + length);
  SDL_FreeWAV(data);
  if (spec.freq < static_cast<int>(kLowestSoundRate) || spec.freq > static_cast<int>(kHighestSoundRate)) {
    problem = "Abtastrate " + std::to_string(spec.freq) + " Hz, nicht " + std::to_string(kLowestSoundRate) + " bis " +
              std::to_string(kHighestSoundRate);
    return false;
  }
  if (sound.channels < 1 || sound.channels > kMostSoundChannels) {
    problem = std::to_string(sound.channels) + " Kanäle";
    return false;
  }
  if (sound.LengthNs() > kLongestSoundNs) {
    problem = "länger als zehn Minuten";
    return false;
  }
  return true;
}

bool ReadSoundFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& problem) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    problem = std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) > kLargestSoundFile) {
    close(fd);
    problem = "no regular file of at most 64 MiB";
    return false;
  }
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  close(fd);
  // A file that shrank after fstat leaves just the bytes that arrived, with no zeros behind them.
  bytes.resize(done);
  return true;
}

bool ConvertSound(const SoundFile& sound, int rate, std::vector<std::int16_t>& samples, std::string& problem) {
  SDL_AudioCVT convert{};
  if (SDL_BuildAudioCVT(&convert, sound.format, static_cast<Uint8>(sound.channels), static_cast<int>(sound.rate),
                        AUDIO_S16SYS, 1, rate) < 0) {
    problem = SDL_GetError();
    return false;
  }
  // SDL counts the converted bytes in an int: what the bounds let through must fit it.
  const std::uint64_t room = static_cast<std::uint64_t>(sound.samples.size()) * static_cast<unsigned>(convert.len_mult);
  if (room > INT_MAX) {
    problem = "too long to convert";
    return false;
  }
  // SDL converts in place, so the buffer needs room for the largest stage on the way, not just for
  // the result: with a len_mult of 4, 1000 bytes need 4000.
  std::vector<Uint8> buffer(static_cast<std::size_t>(room));
  std::memcpy(buffer.data(), sound.samples.data(), sound.samples.size());
  convert.buf = buffer.data();
  convert.len = static_cast<int>(sound.samples.size());
  if (convert.needed && SDL_ConvertAudio(&convert) < 0) {
    problem = SDL_GetError();
    return false;
  }
  // When the sound already has the wanted form, nothing is converted and len_cvt is not used; the
  // copied bytes are the result.
  std::size_t length = convert.needed ? static_cast<std::size_t>(convert.len_cvt) : sound.samples.size();
  samples.resize(length / sizeof(std::int16_t));
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
  return true;
}

}  // namespace vpc
