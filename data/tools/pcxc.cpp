// pcxc: draws a picture source into a 320 x 200 x 256-colour PCX file.
//
//   pcxc <source.txt> <base-palette.txt> <out.pcx>
//
// The canvas starts as colour 0 everywhere with the base palette (palc's format). Statements, one per
// line, run in the order written, each drawing over what is there; blank lines and lines starting
// with '#' are skipped. Coordinates are pixels, x 0..319 from the left, y 0..199 from the top;
// rectangles name their top-left and bottom-right pixels, both included. Numbers are decimal or 0x
// hexadecimal.
//
//   palette <index> = <r> <g> <b>      sets a palette entry, components 0..63
//   fill <x0> <y0> <x1> <y1> <c>       a rectangle of colour c
//   pixel <x> <y> <c>                  a single pixel
//   gradient down|right <x0> <y0> <x1> <y1> <c0> <c1>
//                                      equal bands of the colours c0, c0±1 ... c1 in turn, from the
//                                      top (down) or the left (right); bands differ by at most a pixel
//   text <x> <y> <c> "<UTF-8 text>"    8 x 8 screen font, top-left of the first character at (x, y),
//                                      background left as it is; \" and \\ escape
//   tile <t> = <c>                     names an 8 x 8 tile of colour c (t: one printable character)
//   tile <t> = keep                    a tile that leaves the picture as it is
//   tile <t>                           a patterned tile: 8 rows of 8 characters naming colour or keep
//     <8 rows>                         tiles defined earlier, then 'end'
//   end
//   map                                the whole screen as 25 rows of 40 tile characters, then 'end'
//     <25 rows>
//   end
//
// In a level's playfield colour 0 is free space and any other colour is solid, so fill and the map are
// the way to draw it: both give exact rectangles. Example, a floor with a door gap:
//
//   palette 0 = 0 0 8
//   fill 0 184 319 199 6
//   fill 150 184 169 199 0
//   text 8 8 15 "Höhle"
#include <cstdio>
#include <exception>

#include "file_io.hpp"
#include "font/cp437_font.hpp"
#include "palette.hpp"
#include "pcx.hpp"
#include "picture.hpp"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: pcxc <source.txt> <base-palette.txt> <out.pcx>\n");
    return 2;
  }
  try {
    const datatools::Palette base = datatools::ParsePalette(argv[2], datatools::ReadTextFile(argv[2]));
    const datatools::Picture picture =
        datatools::BuildPicture(argv[1], datatools::ReadTextFile(argv[1]), base, font::kGlyph8x8);
    datatools::WriteFile(argv[3], datatools::EncodePcx(picture));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
