// Drawing on the 320 x 200 graphics screen. Every operation here fails with "Illegal function call" when
// the program is not in the graphics mode. Points given with a fraction are rounded, halves to even.
#pragma once

#include "image_table.hpp"
#include "numbers.hpp"

namespace quimbo {

// Copies the image at `position` of the table to the screen, top-left at (x, y), colour 0 included. The
// whole image must lie on the screen.
void DrawImage(double x, double y, const ImageTable& table, long position);

// Stores the screen rectangle between two corners (both included) into the table as an image.
void GrabImage(double x1, double y1, double x2, double y2, ImageTable& table, long position);

// Sets one pixel to the colour's low 8 bits; a point off the screen is ignored.
void SetPixel(double x, double y, Integer colour);

// The colour index of one pixel, or -1 for a point off the screen.
Integer ReadPixel(double x, double y);

// The straight line between two points, both ends included; only the part on the screen is drawn.
void DrawLine(double x1, double y1, double x2, double y2, Integer colour);

// Fills the rectangle between two corners (both included); only the part on the screen is drawn.
void FillBox(double x1, double y1, double x2, double y2, Integer colour);

}  // namespace quimbo
