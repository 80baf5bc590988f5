// palc: writes the game's vga.pal from a palette text source.
//
//   palc <palette.txt> <out.pal>
//
// The source has one register per line, "<index> <red> <green> <blue>" with components 0..63, all
// 256 registers exactly once; lines starting with '#' are comments.
#include <cstdio>
#include <exception>

#include "file_io.hpp"
#include "palette.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: palc <palette.txt> <out.pal>\n");
    return 2;
  }
  try {
    const datatools::Palette palette = datatools::ParsePalette(argv[1], datatools::ReadTextFile(argv[1]));
    datatools::WriteTextFile(argv[2], datatools::VgaPalText(palette));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
