/*
 * Builds PCX test data from small byte vectors: header, codes and palette are made as separate
 * pieces that Join concatenates, and PcxFile puts the header in front and returns the whole as a
 * string ready to be written to a file.
 */
#include "pcx_fixture.hpp"

#include <algorithm>

namespace pcxview::testing {

Bytes NoisyHeader() {
  Bytes header(128);
  for (std::size_t i = 0; i < header.size(); ++i) header[i] = static_cast<std::uint8_t>(i % 2 ? 0x0C : 0xC9);
  return header;
}

Bytes Fill(std::uint8_t colour, std::size_t pixels) {
  Bytes codes;
  while (pixels > 0) {
    std::size_t run = std::min<std::size_t>(pixels, 63);
    // The low six bits hold the count: 100 pixels become FFh, colour, E5h, colour (63 + 37).
    codes.push_back(static_cast<std::uint8_t>(0xC0 | run));
    codes.push_back(colour);
    pixels -= run;
  }
  return codes;
}

Bytes TestPalette() {
  Bytes palette;
  for (int i = 0; i < 256; ++i) {
    palette.push_back(static_cast<std::uint8_t>(i));
    palette.push_back(static_cast<std::uint8_t>(255 - i));
    palette.push_back(static_cast<std::uint8_t>(7 * i));
  }
  return palette;
}

Bytes Marked(const Bytes& palette) { return Join({{0x0C}, palette}); }

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string PcxFile(const Bytes& data) { return AsText(Join({NoisyHeader(), data})); }

}  // namespace pcxview::testing
