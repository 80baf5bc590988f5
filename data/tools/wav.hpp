// WAV files in the game's format: PCM, 16-bit, mono, 22050 Hz.
#pragma once

#include <cstdint>
#include <vector>

#include "file_io.hpp"

namespace datatools {

constexpr int kSampleRate = 22050;
using Samples = std::vector<std::int16_t>;

// A 44-byte RIFF header (fmt chunk of 16 bytes, data chunk) and the samples.
Bytes EncodeWav(const Samples& samples);

// Any PCM WAV of 8 or 16 bits, any rate and number of channels, as mono 22050 Hz: channels are
// averaged and other rates resampled by linear interpolation. Throws std::runtime_error.
Samples DecodeWav(const Bytes& file);

}  // namespace datatools
