// palc: writes the game's vga.pal from a palette text source.
//
//   palc <palette.txt> [<changes.txt>] <out.pal>
//
// The source has one register per line, "<index> <red> <green> <blue>" with components 0..63, all
// 256 registers exactly once; lines starting with '#' are comments. The changes, in the same format,
// set some registers anew (each at most once) and keep the others of the source.
#include <cstdio>
#include <exception>

#include "file_io.hpp"
#include "palette.hpp"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: palc <palette.txt> [<changes.txt>] <out.pal>\n");
    return 2;
  }
  try {
    datatools::Palette palette = datatools::ParsePalette(argv[1], datatools::ReadTextFile(argv[1]));
    if (argc == 4) palette = datatools::ParsePalette(argv[2], datatools::ReadTextFile(argv[2]), &palette);
    datatools::WriteTextFile(argv[argc - 1], datatools::VgaPalText(palette));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
