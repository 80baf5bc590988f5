// Writes the fuzzer's seed corpus into the directory given, emptied first: data buffers of whole
// pictures, short ones, ones with bytes before the marker or a palette cut short.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "pcx_fixture.hpp"

int main(int argc, char** argv) {
  using namespace pcxview::testing;
  namespace fs = std::filesystem;
  if (argc != 2) {
    std::cerr << "usage: pcx_fuzz_seeds DIRECTORY\n";
    return 2;
  }
  fs::path dir = argv[1];
  fs::remove_all(dir);
  fs::create_directories(dir);
  constexpr std::size_t kPixels = 320 * 200;
  Bytes palette = TestPalette();
  Bytes literal;
  for (std::size_t i = 0; i < 3000; ++i) literal.push_back(static_cast<std::uint8_t>(i % 0xC0));
  const Bytes seeds[] = {
      Join({Fill(7, kPixels), Marked(palette)}),
      Join({Fill(7, kPixels - 1), {0xC5, 0xC5, 0x00, 0x0C}, Marked(palette)}),
      Join({Fill(1, kPixels - 3000), literal, {0x01, 0x02}, Marked(palette)}),
      Join({Fill(2, kPixels), Marked(Bytes(palette.begin(), palette.end() - 1))}),
      Join({Fill(3, 5000), {0xC0, 0x0C, 0xC1}}),
      {},
  };
  int n = 0;
  for (const Bytes& seed : seeds) {
    std::ofstream(dir / ("seed-" + std::to_string(++n)), std::ios::binary) << AsText(seed);
  }
  return 0;
}
