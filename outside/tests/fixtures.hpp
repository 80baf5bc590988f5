// Small picture and sound files made by the tests, so that each case shows exactly what it is about.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace outside::testing {

using Bytes = std::vector<std::uint8_t>;

// Palette entry i of every picture made here, as 8-bit values; the screen gets them shifted right by 2.
std::uint8_t PaletteByte(int index, int component);

// A run-length coded 256-colour PCX file of `width` x `height` pixels, each row padded to `lineBytes`
// (0: no padding), with the palette of PaletteByte at its end.
Bytes MakePcx(int width, int height, const std::function<std::uint8_t(int x, int y)>& pixel, int lineBytes = 0);

// A PCM WAV file of `frames` silent sample frames.
Bytes MakeWav(std::uint32_t rate, unsigned channels, unsigned bits, std::uint32_t frames);

// A mono WAV file of any encoding: the "fmt " chunk's format tag, block size and bits, the bytes behind its
// first 16 (cbSize onwards), and the data.
Bytes MakeEncodedWav(std::uint16_t format, std::uint32_t rate, unsigned block, unsigned bits, const Bytes& extra,
                     const Bytes& data);

void PutLittle(Bytes& bytes, std::size_t at, std::uint32_t value, int size);
std::string AsText(const Bytes& bytes);

}  // namespace outside::testing
