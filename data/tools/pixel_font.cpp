/*
 * Renders the 256 code page 437 characters of an outline font into one-bit cells through FreeType.
 * RenderPixelFont opens the library and face, sets the size, then places each glyph's bitmap in
 * its cell relative to the ascender. Characters the font lacks are listed and stay blank, while
 * FreeType failures throw.
 */
#include "pixel_font.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <stdexcept>

#include "cp437.hpp"

namespace datatools {
namespace {

struct LibraryCloser {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// The ROM's blanks: NUL, the space and the non-breaking space.
bool AlwaysBlank(int c) { return c == 0x00 || c == 0x20 || c == 0xFF; }

}  // namespace

PixelGlyphs RenderPixelFont(const std::string& path, int width, int height) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType does not start");
  // Owned at once, so that each later throw still frees it. The face's owner is declared after
  // this one and is thus destroyed first, as the face belongs to the library.
  std::unique_ptr<FT_LibraryRec_, LibraryCloser> libraryOwner(library);
  FT_Face face = nullptr;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) throw std::runtime_error("not a font: " + path);
  std::unique_ptr<FT_FaceRec_, FaceCloser> faceOwner(face);
  // Width 0 tells FreeType to use the height for both.
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(height)) != 0) {
    throw std::runtime_error("the font has no size of " + std::to_string(height) + " pixels");
  }
  // A cell's top row is the ascender's: a pixel outline font fills its cells from there downwards.
  const int ascender = static_cast<int>((face->size->metrics.ascender + 32) >> 6);

  PixelGlyphs glyphs;
  glyphs.width = width;
  glyphs.height = height;
  for (int c = 0; c < 256; ++c) {
    auto& rows = glyphs.rows[static_cast<std::size_t>(c)];
    rows.assign(static_cast<std::size_t>(height), 0);
    if (AlwaysBlank(c)) continue;
    const FT_UInt index = FT_Get_Char_Index(face, cp437::ToUnicode(static_cast<std::uint8_t>(c)));
    // Glyph index 0 is FreeType's answer for a character the font does not map.
    if (index == 0) {
      glyphs.missing.push_back(c);
      continue;
    }
    // The mono target gives one bit per pixel, without grey edges.
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) {
      throw std::runtime_error("glyph " + std::to_string(c) + " does not render");
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned y = 0; y < bitmap.rows; ++y) {
      // bitmap_top counts upwards from the baseline: with ascender 12 and bitmap_top 9 the bitmap
      // starts in row 3. Pixels outside the cell are dropped.
      const int row = ascender - slot->bitmap_top + static_cast<int>(y);
      if (row < 0 || row >= height) continue;
      for (unsigned x = 0; x < bitmap.width; ++x) {
        const int column = slot->bitmap_left + static_cast<int>(x);
        if (column < 0 || column >= width) continue;
        const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        // FreeType packs pixels from bit 7 down, whereas a cell row ends at bit 0: at width 8,
        // column 0 sets bit 7.
        if (line[x / 8] & (0x80 >> (x % 8))) rows[static_cast<std::size_t>(row)] |= 1u << (width - 1 - column);
      }
    }
  }
  return glyphs;
}

}  // namespace datatools
