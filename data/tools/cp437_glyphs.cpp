/*
 * Builds the code page 437 glyph table by turning each byte into its Unicode character and looking
 * that up in the font's own table. GlyphIndex inverts that table once per font. PickCp437Glyphs
 * tries the own font, then a look-alike there, then the fallback, whose glyphs Scaled fits to the
 * height of the main font.
 */
#include "cp437_glyphs.hpp"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "cp437.hpp"

namespace datatools {
namespace {

// Console fonts often carry the solid triangles but not the pointers code page 437 names.
char32_t LookAlike(char32_t c) {
  switch (c) {
    case 0x25BA:
      return 0x25B6;  // ► as ▶
    case 0x25C4:
      return 0x25C0;  // ◄ as ◀
    default:
      // 0 means no look-alike, which the caller tests for.
      return 0;
  }
}

// Maps characters to glyph numbers. It keeps a reference to the font, which must outlive the
// index.
class GlyphIndex {
 public:
  explicit GlyphIndex(const PsfFont& font) : font_(font) {
    if (font.width != 8) throw std::runtime_error("font is " + std::to_string(font.width) + " pixels wide, not 8");
    for (std::size_t g = 0; g < font.unicode.size(); ++g) {
      for (char32_t c : font.unicode[g]) glyphOf_.emplace(c, g);  // the first glyph listing a character wins
    }
  }

  std::optional<Bytes> Find(char32_t c) const {
    const auto found = glyphOf_.find(c);
    if (found == glyphOf_.end()) return std::nullopt;
    return font_.glyphs[found->second];
  }

 private:
  const PsfFont& font_;
  std::map<char32_t, std::size_t> glyphOf_;
};

// Each target row is the union of the source rows it covers, so thin strokes survive shrinking.
Bytes Scaled(const Bytes& rows, int height) {
  const auto from = static_cast<int>(rows.size());
  Bytes out(static_cast<std::size_t>(height), 0);
  for (int r = 0; r < height; ++r) {
    const int first = r * from / height;
    // When enlarging, the range can come out empty: from 8 rows to 16, row 0 covers 0 to 0. The
    // max makes it take at least one source row. From 16 to 8, row 1 joins rows 2 and 3.
    const int last = std::max(first + 1, (r + 1) * from / height);
    for (int s = first; s < last; ++s) out[static_cast<std::size_t>(r)] |= rows[static_cast<std::size_t>(s)];
  }
  return out;
}

}  // namespace

Cp437Glyphs PickCp437Glyphs(const PsfFont& font, const PsfFont* fallback) {
  const GlyphIndex own(font);
  const std::optional<GlyphIndex> other = fallback ? std::optional<GlyphIndex>(*fallback) : std::nullopt;
  Cp437Glyphs out;
  out.height = font.height;
  for (int c = 0; c < 256; ++c) {
    auto& rows = out.rows[static_cast<std::size_t>(c)];
    rows.assign(static_cast<std::size_t>(font.height), 0);
    // These two keep the blank rows just assigned and are not looked up, so they do not count as
    // missing.
    if (c == 0 || c == ' ') continue;
    if (!font.hasUnicodeTable) {
      if (static_cast<std::size_t>(c) < font.glyphs.size()) rows = font.glyphs[static_cast<std::size_t>(c)];
      continue;
    }
    const char32_t u = cp437::ToUnicode(static_cast<std::uint8_t>(c));
    std::optional<Bytes> glyph = own.Find(u);
    if (!glyph && LookAlike(u)) glyph = own.Find(LookAlike(u));
    // The fallback is asked only for the exact character, after both lookups in the own font fail,
    // so a look-alike in the matching style wins over a borrowed glyph.
    if (!glyph && other) {
      if (auto borrowed = other->Find(u)) {
        glyph = Scaled(*borrowed, font.height);
        out.borrowed.push_back(c);
      }
    }
    if (glyph) {
      rows = *glyph;
    } else {
      out.missing.push_back(c);
    }
  }
  return out;
}

}  // namespace datatools
