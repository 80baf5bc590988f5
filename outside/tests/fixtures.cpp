/*
 * Builds PCX and WAV files byte by byte in memory. Append adds a little-endian number at the end,
 * while PutLittle overwrites bytes that already exist, which suits the fixed PCX header and lets
 * tests falsify single fields of a finished file.
 */
#include "fixtures.hpp"

namespace outside::testing {
namespace {

// A size of at most 4 keeps the shift below the 32 bits of the value; 320 in two bytes becomes
// 0x40, 0x01.
void Append(Bytes& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void AppendTag(Bytes& bytes, const char* tag) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::uint8_t PaletteByte(int index, int component) {
  // The third component wraps at 256: index 40 gives 280, stored as 24.
  return static_cast<std::uint8_t>(component == 0 ? index : component == 1 ? 255 - index : index * 7);
}

Bytes MakePcx(int width, int height, const std::function<std::uint8_t(int, int)>& pixel, int lineBytes) {
  if (lineBytes == 0) lineBytes = width;
  Bytes file(128, 0);
  file[0] = 0x0A;
  file[1] = 5;
  file[2] = 1;
  file[3] = 8;
  // The header holds the last coordinates, not the size: a width of 320 is stored as 319.
  PutLittle(file, 8, static_cast<std::uint32_t>(width - 1), 2);
  PutLittle(file, 10, static_cast<std::uint32_t>(height - 1), 2);
  file[65] = 1;
  PutLittle(file, 66, static_cast<std::uint32_t>(lineBytes), 2);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < lineBytes;) {
      // Padding behind the row's end is colour 0, and pixel is not called for it.
      auto colour = [&](int at) { return at < width ? pixel(at, y) : std::uint8_t{0}; };
      int run = 1;
      while (x + run < lineBytes && run < 63 && colour(x + run) == colour(x)) ++run;
      // A byte with both top bits set is a run count, with six bits for a length up to 63. A
      // single pixel of colour 200 (0xC8) would be taken for one, so it is written as 0xC1, 0xC8.
      if (run > 1 || colour(x) >= 0xC0) file.push_back(static_cast<std::uint8_t>(0xC0 | run));
      file.push_back(colour(x));
      x += run;
    }
  }
  file.push_back(0x0C);
  for (int i = 0; i < 256; ++i) {
    for (int c = 0; c < 3; ++c) file.push_back(PaletteByte(i, c));
  }
  return file;
}

Bytes MakeWav(std::uint32_t rate, unsigned channels, unsigned bits, std::uint32_t frames) {
  const std::uint32_t block = channels * bits / 8;
  const std::uint32_t dataBytes = frames * block;
  Bytes file;
  AppendTag(file, "RIFF");
  // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for the
  // data header make 36.
  Append(file, 36 + dataBytes, 4);
  AppendTag(file, "WAVE");
  AppendTag(file, "fmt ");
  Append(file, 16, 4);
  Append(file, 1, 2);
  Append(file, channels, 2);
  Append(file, rate, 4);
  Append(file, rate * block, 4);
  Append(file, block, 2);
  Append(file, bits, 2);
  AppendTag(file, "data");
  Append(file, dataBytes, 4);
  // Samples of 8 bits are unsigned, so silence is the middle value 0x80 and not 0.
  file.resize(file.size() + dataBytes, bits == 8 ? 0x80 : 0);
  return file;
}

Bytes MakeEncodedWav(std::uint16_t format, std::uint32_t rate, unsigned block, unsigned bits, const Bytes& extra,
                     const Bytes& data) {
  const auto fmtBytes = static_cast<std::uint32_t>(16 + extra.size());
  const auto dataBytes = static_cast<std::uint32_t>(data.size());
  Bytes file;
  AppendTag(file, "RIFF");
  // The padding byte of odd data counts in the RIFF size but not in the data chunk's own: 5 bytes
  // of data add 6 here and are still given as 5 below.
  Append(file, 4 + 8 + fmtBytes + 8 + dataBytes + dataBytes % 2, 4);
  AppendTag(file, "WAVE");
  AppendTag(file, "fmt ");
  Append(file, fmtBytes, 4);
  Append(file, format, 2);
  Append(file, 1, 2);
  Append(file, rate, 4);
  Append(file, rate * block, 4);
  Append(file, block, 2);
  Append(file, bits, 2);
  file.insert(file.end(), extra.begin(), extra.end());
  AppendTag(file, "data");
  Append(file, dataBytes, 4);
  file.insert(file.end(), data.begin(), data.end());
  if (dataBytes % 2 != 0) file.push_back(0);
  return file;
}

// The bytes from `at` on must already exist, as the vector is not enlarged.
void PutLittle(Bytes& bytes, std::size_t at, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace outside::testing
