// sprc: compiles a sprite source into a .spr image table.
//
//   sprc <source.txt> <out.spr>
//
// Source format, one statement per line; blank lines and lines starting with '#' are skipped:
//
//   slot <bytes>               size of every image slot; once, before the first image
//   colour <c> = <index>       pixel character c (printable, not blank) stands for colour index 0..255
//   image [<name>]             starts an image; each following line is one row of pixels, top row
//     <row>                    first, one character per pixel; blanks around a row are ignored
//   end                        ends the image
//
// Every row of an image must be equally long and 4 + width x height must fit the slot. Images fill
// consecutive slots in the order written. Example, two 3 x 2 images in 12-byte slots:
//
//   slot 12
//   colour . = 0
//   colour # = 15
//   image blink-on
//   .#.
//   ###
//   end
//   image blink-off
//   ...
//   ...
//   end
#include <cstdio>
#include <exception>

#include "file_io.hpp"
#include "sprite.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sprc <source.txt> <out.spr>\n");
    return 2;
  }
  try {
    const datatools::SpriteSheet sheet = datatools::ParseSprites(argv[1], datatools::ReadTextFile(argv[1]));
    datatools::WriteFile(argv[2], datatools::EncodeSpr(sheet));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
