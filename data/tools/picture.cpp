/*
 * Turns a picture source text into a palette and pixels, one statement after another. BuildPicture
 * makes a Painter, whose Run reads lines and passes their tokens to one handler per keyword; the
 * handlers write straight into the one shared picture, so later statements cover earlier ones.
 * Tile patterns and maps pull further lines from the same reader, so Run resumes behind the
 * block's 'end'. Tiles sit in a table by character and must be defined before a pattern or map
 * names them. Argument checks rely on the reader's Fail not returning.
 */
#include "picture.hpp"

#include <array>
#include <cstdlib>
#include <optional>

#include "cp437.hpp"
#include "source_text.hpp"

namespace datatools {
namespace {

// Side of a tile and also of a font cell. The screen divides evenly: 320 / 8 = 40 columns and 200
// / 8 = 25 rows.
constexpr int kTile = 8;
constexpr int kMapColumns = kPictureWidth / kTile;
constexpr int kMapRows = kPictureHeight / kTile;
constexpr int kKeep = -1;  // a tile pixel that leaves the picture as it is

// A pattern stores the colours its characters stood for, not the characters, so painting needs no
// second lookup. Colours are int because kKeep must stay distinct from 0..255.
struct Tile {
  bool plain = true;
  int colour = kKeep;                        // plain tiles
  std::array<int, kTile * kTile> pattern{};  // pattern tiles, row by row
};

// The first character of UTF-8 text that has no code page 437 byte.
std::string FirstForeign(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte tells the length of the character: "ö" is C3 B6, and C3h is below E0h, so 2
    // bytes. A stray continuation byte counts as 1, so the loop moves on in any case.
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string one(utf8.substr(i, length));
    // A character that does not survive the trip to code page 437 and back has no byte there.
    if (cp437::ToUtf8(cp437::FromUtf8(one)) != one) return one;
    i += length;
  }
  return "";
}

// Both corners belong to the rectangle, so it is x1 - x0 + 1 pixels wide and never empty.
struct Rect {
  int x0, y0, x1, y1;
};

// Draws one picture from one source. It keeps only a reference to the font, which must outlive it.
class Painter {
 public:
  Painter(const std::string& name, std::string_view text, const Palette& base, const Font8x8& font)
      : lines_(name, text), font_(font) {
    picture_.palette = base;
  }

  Picture Run() {
    while (lines_.Next()) {
      // Skippable lines must go before the tokens are looked at, because t[0] needs at least one
      // token.
      if (lines_.Skippable()) continue;
      const auto t = lines_.Tokens();
      const std::string& word = t[0].text;
      if (word == "palette") {
        PaletteEntry(t);
      } else if (word == "fill") {
        Fill(t);
      } else if (word == "pixel") {
        Pixel(t);
      } else if (word == "gradient") {
        Gradient(t);
      } else if (word == "text") {
        Text(t);
      } else if (word == "tile") {
        DefineTile(t);
      } else if (word == "map") {
        if (t.size() != 1) lines_.Fail("expected 'map' alone on its line");
        Map();
      } else {
        lines_.Fail("unknown statement '" + word + "'");
      }
    }
    return picture_;
  }

 private:
  void Expect(const std::vector<Token>& t, std::size_t count, const char* form) const {
    if (t.size() != count) lines_.Fail(std::string("expected '") + form + "'");
  }

  // These range checks are what keeps Picture::At inside the pixel buffer, since At itself checks
  // nothing.
  int Colour(const Token& token) const { return ParseNumber(token, 0, 255, "colour", lines_); }
  int X(const Token& token) const { return ParseNumber(token, 0, kPictureWidth - 1, "x", lines_); }
  int Y(const Token& token) const { return ParseNumber(token, 0, kPictureHeight - 1, "y", lines_); }

  Rect Corners(const std::vector<Token>& t, std::size_t first) const {
    const Rect r{X(t[first]), Y(t[first + 1]), X(t[first + 2]), Y(t[first + 3])};
    // Equal corners are allowed and give a single pixel, row or column.
    if (r.x1 < r.x0 || r.y1 < r.y0) lines_.Fail("the second corner must not lie left of or above the first");
    return r;
  }

  void PaletteEntry(const std::vector<Token>& t) {
    Expect(t, 6, "palette <index> = <red> <green> <blue>");
    if (t[2].text != "=") lines_.Fail("expected 'palette <index> = <red> <green> <blue>'");
    const int index = Colour(t[1]);
    // Pixels hold palette indexes, so this also recolours what is already drawn with the index.
    // For one entry the last statement wins, wherever it stands among the drawing statements.
    picture_.palette[static_cast<std::size_t>(index)] = {
        static_cast<std::uint8_t>(ParseNumber(t[3], 0, 63, "red", lines_)),
        static_cast<std::uint8_t>(ParseNumber(t[4], 0, 63, "green", lines_)),
        static_cast<std::uint8_t>(ParseNumber(t[5], 0, 63, "blue", lines_))};
  }

  void Fill(const std::vector<Token>& t) {
    Expect(t, 6, "fill <x0> <y0> <x1> <y1> <colour>");
    const Rect r = Corners(t, 1);
    const auto colour = static_cast<std::uint8_t>(Colour(t[5]));
    for (int y = r.y0; y <= r.y1; ++y) {
      for (int x = r.x0; x <= r.x1; ++x) picture_.At(x, y) = colour;
    }
  }

  void Pixel(const std::vector<Token>& t) {
    Expect(t, 4, "pixel <x> <y> <colour>");
    picture_.At(X(t[1]), Y(t[2])) = static_cast<std::uint8_t>(Colour(t[3]));
  }

  // Bands of the colours c0, c0±1, ... c1 share the span out evenly, in order.
  void Gradient(const std::vector<Token>& t) {
    Expect(t, 8, "gradient down|right <x0> <y0> <x1> <y1> <colour0> <colour1>");
    const bool down = t[1].text == "down";
    if (!down && t[1].text != "right") lines_.Fail("gradient runs 'down' or 'right', not '" + t[1].text + "'");
    const Rect r = Corners(t, 2);
    const int c0 = Colour(t[6]);
    const int c1 = Colour(t[7]);
    // Counts both end colours, so c0 equal to c1 gives one colour and a plain fill.
    const int colours = std::abs(c1 - c0) + 1;
    const int step = c1 >= c0 ? 1 : -1;
    const int span = down ? r.y1 - r.y0 + 1 : r.x1 - r.x0 + 1;
    for (int y = r.y0; y <= r.y1; ++y) {
      for (int x = r.x0; x <= r.x1; ++x) {
        const int along = down ? y - r.y0 : x - r.x0;
        // Multiplying before dividing spreads the remainder over the bands. Colours 10 to 12 over
        // 8 rows give along * 3 / 8 = 0 0 0 1 1 1 2 2, so bands of 3, 3 and 2 rows. As along stays
        // below span, the result cannot pass c1. With fewer rows than colours some are left out: 4
        // colours over 2 rows use only offsets 0 and 2.
        picture_.At(x, y) = static_cast<std::uint8_t>(c0 + step * (along * colours / span));
      }
    }
  }

  void Text(const std::vector<Token>& t) {
    Expect(t, 5, "text <x> <y> <colour> \"<text>\"");
    if (!t[4].quoted) lines_.Fail("the text must be in quotes");
    const int x0 = X(t[1]);
    const int y0 = Y(t[2]);
    const auto colour = static_cast<std::uint8_t>(Colour(t[3]));
    const std::string bytes = cp437::FromUtf8(t[4].text);
    // The round trip must give back the same text; otherwise some character has no glyph and the
    // message names the first one.
    if (cp437::ToUtf8(bytes) != t[4].text) lines_.Fail("'" + FirstForeign(t[4].text) + "' is not in code page 437");
    if (bytes.empty()) lines_.Fail("empty text");
    // Measured in code page bytes, one 8-pixel cell each, not in UTF-8 bytes. It is checked before
    // drawing because a cell past x 319 would land in the next pixel row. Forty characters fit
    // only at x 0, and y can be 192 at most.
    if (x0 + kTile * static_cast<int>(bytes.size()) > kPictureWidth || y0 + kTile > kPictureHeight) {
      lines_.Fail("the text runs off the picture");
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      // The cast keeps bytes from 80h up from becoming negative indexes where char is signed.
      const auto& glyph = font_[static_cast<std::uint8_t>(bytes[i])];
      for (int row = 0; row < kTile; ++row) {
        for (int col = 0; col < kTile; ++col) {
          if (glyph[row] & (0x80 >> col)) picture_.At(x0 + static_cast<int>(i) * kTile + col, y0 + row) = colour;
        }
      }
    }
  }

  void DefineTile(const std::vector<Token>& t) {
    // The token count is tested first, so that t[1] and t[2] exist when they are read. The name
    // must be a single ASCII character from '!' to '~'; where char is signed, bytes from 80h up
    // are negative and fail the test against the space.
    if ((t.size() != 2 && t.size() != 4) || t[1].quoted || t[1].text.size() != 1 || t[1].text[0] <= ' ' ||
        t[1].text[0] >= 0x7F || (t.size() == 4 && t[2].text != "=")) {
      lines_.Fail("expected 'tile <character> = <colour>|keep', or 'tile <character>' and 8 pattern rows");
    }
    const auto name = static_cast<unsigned char>(t[1].text[0]);
    // A name keeps its first meaning, so maps and patterns further down cannot change sense.
    if (tiles_[name]) lines_.Fail("tile '" + t[1].text + "' is already defined");
    Tile tile;
    if (t.size() == 4) {
      tile.colour = t[3].text == "keep" ? kKeep : Colour(t[3]);
    } else {
      tile.plain = false;
      for (int row = 0; row < kTile; ++row) {
        const std::string_view text = Row(kTile, "tile pattern rows are 8 characters", "a tile pattern has 8 rows");
        for (int col = 0; col < kTile; ++col) {
          // The table has an entry for each byte value, so any character in the row is a valid
          // index and an undefined one is simply empty.
          const std::optional<Tile>& pixel = tiles_[static_cast<unsigned char>(text[static_cast<std::size_t>(col)])];
          // A patterned tile has no single colour to lend to a pixel, so only plain ones qualify.
          if (!pixel || !pixel->plain) lines_.Fail("pattern pixels must name colour or 'keep' tiles defined above");
          tile.pattern[static_cast<std::size_t>(row * kTile + col)] = pixel->colour;
        }
      }
      End("a tile pattern has 8 rows");
    }
    // Stored only after the whole block is read, so a pattern cannot name itself.
    tiles_[name] = tile;
  }

  void Map() {
    for (int row = 0; row < kMapRows; ++row) {
      const std::string_view text = Row(kMapColumns, "map rows are 40 tiles", "a map has 25 rows");
      for (int col = 0; col < kMapColumns; ++col) {
        const char name = text[static_cast<std::size_t>(col)];
        const std::optional<Tile>& tile = tiles_[static_cast<unsigned char>(name)];
        if (!tile) lines_.Fail("no tile '" + std::string(1, name) + "'");
        // Cells are painted as the rows are read. Column 39 starts at x 312 and row 24 at y 192,
        // so the last cell ends exactly at the picture's corner.
        Paint(*tile, col * kTile, row * kTile);
      }
    }
    End("a map has 25 rows");
  }

  void Paint(const Tile& tile, int x0, int y0) {
    for (int y = 0; y < kTile; ++y) {
      for (int x = 0; x < kTile; ++x) {
        const int colour = tile.plain ? tile.colour : tile.pattern[static_cast<std::size_t>(y * kTile + x)];
        if (colour != kKeep) picture_.At(x0 + x, y0 + y) = static_cast<std::uint8_t>(colour);
      }
    }
  }

  // Reads one row of a block. Comments and blank lines are not skipped here, so a row may start
  // with '#' as a tile character. Both callers finish with the returned view before they ask for
  // the next line.
  std::string_view Row(int length, const char* rule, const char* blockRule) {
    if (!lines_.Next()) lines_.Fail(std::string("file ends inside a block; ") + blockRule);
    const std::string_view text = lines_.Trimmed();
    // Cannot hide a real row, as rows are 8 or 40 characters long and "end" has 3.
    if (text == "end") lines_.Fail(std::string("block ends early; ") + blockRule);
    if (static_cast<int>(text.size()) != length) {
      lines_.Fail(std::string(rule) + ", this one is " + std::to_string(text.size()));
    }
    return text;
  }

  void End(const char* rule) {
    if (!lines_.Next() || lines_.Trimmed() != "end") lines_.Fail(std::string("'end' expected; ") + rule);
  }

  SourceLines lines_;
  const Font8x8& font_;
  Picture picture_;
  // Indexed by the tile's character; an empty entry means not defined.
  std::array<std::optional<Tile>, 256> tiles_{};
};

}  // namespace

Picture BuildPicture(const std::string& name, std::string_view text, const Palette& base, const Font8x8& font) {
  return Painter(name, text, base, font).Run();
}

}  // namespace datatools
