/*
 * Decodes a PSF font held in memory into glyph bitmaps and the characters each one shows. ParsePsf
 * picks the format by its magic number; the parser for that format checks the header, then
 * ReadGlyphs copies the bitmaps, and a table reader fills in the characters if the header
 * announces a table. Malformed input ends in Bad, which throws.
 */
#include "psf.hpp"

#include <stdexcept>
#include <string>

namespace datatools {
namespace {

[[noreturn]] void Bad(const std::string& what) { throw std::runtime_error("not a valid PSF font: " + what); }

// Reads a little-endian value without a bounds check; ParsePsf2 makes sure of 32 header bytes
// first.
std::uint32_t Le32(const Bytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Must run before the table readers: it gives font.unicode one empty list per glyph, and they loop
// over those lists to know how many entries to read.
void ReadGlyphs(const Bytes& file, std::size_t start, std::size_t count, std::size_t glyphBytes, PsfFont& font) {
  if (start + count * glyphBytes > file.size()) Bad("glyphs cut short");
  for (std::size_t g = 0; g < count; ++g) {
    const auto from = file.begin() + static_cast<std::ptrdiff_t>(start + g * glyphBytes);
    font.glyphs.emplace_back(from, from + static_cast<std::ptrdiff_t>(glyphBytes));
  }
  font.unicode.assign(count, {});
}

// PSF1 table: per glyph 16-bit characters up to FFFFh; FFFEh starts the sequences, which we skip.
void ReadPsf1Table(const Bytes& file, std::size_t at, PsfFont& font) {
  for (auto& codes : font.unicode) {
    bool inSequence = false;
    for (;;) {
      if (at + 2 > file.size()) Bad("Unicode table cut short");
      const unsigned c = file[at] | file[at + 1] << 8;
      at += 2;
      if (c == 0xFFFF) break;
      // The flag holds until the glyph's FFFFh, so everything from the first sequence on is read
      // but not stored.
      if (c == 0xFFFE) inSequence = true;
      if (!inSequence) codes.push_back(c);
    }
  }
}

// PSF2 table: per glyph UTF-8 characters up to FFh; FEh starts the sequences, which we skip.
void ReadPsf2Table(const Bytes& file, std::size_t at, PsfFont& font) {
  for (auto& codes : font.unicode) {
    bool inSequence = false;
    for (;;) {
      if (at >= file.size()) Bad("Unicode table cut short");
      const std::uint8_t lead = file[at++];
      if (lead == 0xFF) break;
      if (lead == 0xFE) {
        inSequence = true;
        continue;
      }
      // Number of continuation bytes; 80h to BFh cannot start a character and give -1.
      const int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
      if (extra < 0) Bad("bad UTF-8 in Unicode table");
      // The mask strips the length bits from the lead byte. For E2 82 AC, extra is 2 and the mask
      // 0Fh, leaving 2; the loop then makes 82h and finally 20ACh, the euro sign.
      char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
      for (int k = 0; k < extra; ++k) {
        if (at >= file.size() || (file[at] & 0xC0) != 0x80) Bad("bad UTF-8 in Unicode table");
        c = c << 6 | (file[at++] & 0x3F);
      }
      if (!inSequence) codes.push_back(c);
    }
  }
}

PsfFont ParsePsf1(const Bytes& file) {
  if (file.size() < 4) Bad("header cut short");
  PsfFont font;
  const std::uint8_t mode = file[2];
  font.width = 8;
  font.height = file[3];
  if (font.height == 0) Bad("zero glyph height");
  const std::size_t count = (mode & 0x01) ? 512 : 256;
  ReadGlyphs(file, 4, count, static_cast<std::size_t>(font.height), font);
  // Either of the two mode bits announces a table.
  font.hasUnicodeTable = (mode & 0x06) != 0;
  if (font.hasUnicodeTable) ReadPsf1Table(file, 4 + count * static_cast<std::size_t>(font.height), font);
  return font;
}

PsfFont ParsePsf2(const Bytes& file) {
  if (file.size() < 32) Bad("header cut short");
  const std::uint32_t headerSize = Le32(file, 8);
  const std::uint32_t flags = Le32(file, 12);
  const std::uint32_t count = Le32(file, 16);
  const std::uint32_t glyphBytes = Le32(file, 20);
  PsfFont font;
  font.height = static_cast<int>(Le32(file, 24));
  font.width = static_cast<int>(Le32(file, 28));
  // Sizes too big for int turn negative and fail here too. The limit of 64 also keeps the product
  // in the next check small.
  if (font.width <= 0 || font.height <= 0 || font.width > 64 || font.height > 64) Bad("odd glyph size");
  // Rows are padded to whole bytes: 9 x 16 pixels need 2 * 16 = 32 bytes.
  if (glyphBytes != static_cast<std::uint32_t>((font.width + 7) / 8 * font.height)) Bad("glyph size mismatch");
  if (headerSize < 32 || count == 0 || count > 65536) Bad("odd header");
  // Glyphs start where the header says it ends, which may be beyond the 32 bytes read here.
  ReadGlyphs(file, headerSize, count, glyphBytes, font);
  font.hasUnicodeTable = (flags & 0x01) != 0;
  if (font.hasUnicodeTable) ReadPsf2Table(file, headerSize + std::size_t{count} * glyphBytes, font);
  return font;
}

}  // namespace

PsfFont ParsePsf(const Bytes& file) {
  // The size is tested first so that short files fall through to the error.
  if (file.size() >= 2 && file[0] == 0x36 && file[1] == 0x04) return ParsePsf1(file);
  if (file.size() >= 4 && file[0] == 0x72 && file[1] == 0xB5 && file[2] == 0x4A && file[3] == 0x86) {
    return ParsePsf2(file);
  }
  Bad("unknown magic number");
}

}  // namespace datatools
