/*
 * Compiles sprite source text into a sheet of images and lays that sheet out as .spr bytes. Run
 * hands each statement to Slot, Colour or Image, which share the line reader, the growing sheet
 * and the colour map; Image itself reads on through its rows up to 'end'. The size limits enforced
 * while parsing are what EncodeSpr relies on when it narrows values to 16 bits and pads slots
 * without checking again.
 */
#include "sprite.hpp"

#include <array>

#include "source_text.hpp"

namespace datatools {
namespace {

constexpr int kMaxData = 0xFFFF;  // the length word
constexpr int kImageHeader = 4;
// 8191 pixels make 65528 bits; 8192 would make 65536 and wrap to 0 in the word.
constexpr int kMaxWidth = 0xFFFF / 8;  // the width word counts bits

bool PixelCharacter(char c) { return c > ' ' && c < 0x7F; }

class Parser {
 public:
  Parser(const std::string& name, std::string_view text) : lines_(name, text) {}

  SpriteSheet Run() {
    while (lines_.Next()) {
      if (lines_.Skippable()) continue;
      // Skippable has ruled out blank lines, so there is at least one token and t[0] exists.
      const auto t = lines_.Tokens();
      if (t[0].text == "slot") {
        Slot(t);
      } else if (t[0].text == "colour") {
        Colour(t);
      } else if (t[0].text == "image") {
        if (t.size() > 2) lines_.Fail("expected 'image [<name>]'");
        Image(t.size() == 2 ? t[1].text : "");
      } else {
        lines_.Fail("unknown statement '" + t[0].text + "'");
      }
    }
    if (sheet_.images.empty()) lines_.Fail("no images");
    return sheet_;
  }

 private:
  void Slot(const std::vector<Token>& t) {
    if (t.size() != 2) lines_.Fail("expected 'slot <bytes>'");
    // 0 stands for "not given yet"; the lower bound of 5 below keeps a real size from being
    // mistaken for it.
    if (sheet_.slotBytes) lines_.Fail("slot size given twice");
    if (!sheet_.images.empty()) lines_.Fail("slot size must come before the images");
    sheet_.slotBytes = ParseNumber(t[1], kImageHeader + 1, kMaxData, "slot size", lines_);
  }

  void Colour(const std::vector<Token>& t) {
    if (t.size() != 4 || t[1].quoted || t[1].text.size() != 1 || !PixelCharacter(t[1].text[0]) || t[2].text != "=") {
      lines_.Fail("expected 'colour <character> = <index>'");
    }
    const auto c = static_cast<unsigned char>(t[1].text[0]);
    if (definedAt_[c]) lines_.Fail("'" + t[1].text + "' already set on line " + std::to_string(definedAt_[c]));
    colour_[c] = static_cast<std::uint8_t>(ParseNumber(t[3], 0, 255, "colour index", lines_));
    definedAt_[c] = lines_.Number();
  }

  void Image(const std::string& imageName) {
    if (!sheet_.slotBytes) lines_.Fail("'slot <bytes>' must come before the first image");
    const int start = lines_.Number();
    const std::string label =
        imageName.empty() ? "image on line " + std::to_string(start) : "image '" + imageName + "'";
    SpriteImage image{imageName, 0, 0, {}};
    for (;;) {
      if (!lines_.Next()) lines_.Fail(label + " has no 'end'");
      // Rows bypass Skippable, so one starting with '#' is pixels, not a comment. A row reading
      // exactly "end" cannot be drawn, since it closes the image.
      const std::string_view row = lines_.Trimmed();
      if (row == "end") break;
      if (row.empty()) lines_.Fail("blank row in " + label);
      if (image.height == 0) image.width = static_cast<int>(row.size());
      if (static_cast<int>(row.size()) != image.width) {
        lines_.Fail("row is " + std::to_string(row.size()) + " pixels wide, the rows above " +
                    std::to_string(image.width));
      }
      for (char ch : row) {
        // A byte above 0x7F may be a negative char; the cast keeps the index in 0..255, where
        // Colour never defines such a byte, so it is reported.
        const auto c = static_cast<unsigned char>(ch);
        if (!definedAt_[c]) lines_.Fail(std::string(1, '\'') + ch + "' has no colour");
        image.pixels.push_back(colour_[c]);
      }
      ++image.height;
    }
    if (image.height == 0) lines_.Fail(label + " is empty");
    if (image.width > kMaxWidth) lines_.Fail(label + " is wider than " + std::to_string(kMaxWidth) + " pixels");
    // A 3 x 2 image needs 4 + 6 = 10 bytes and fits a 12-byte slot.
    const long bytes = kImageHeader + static_cast<long>(image.width) * image.height;
    if (bytes > sheet_.slotBytes) {
      lines_.Fail(label + " needs " + std::to_string(bytes) + " bytes, more than its slot of " +
                  std::to_string(sheet_.slotBytes));
    }
    sheet_.images.push_back(std::move(image));
    // Checked after the push so that the new image counts: 40 slots of 1604 bytes make 64160, a
    // 41st makes 65764 and fails.
    const long total = static_cast<long>(sheet_.images.size()) * sheet_.slotBytes;
    if (total > kMaxData) {
      lines_.Fail(std::to_string(sheet_.images.size()) + " slots make " + std::to_string(total) +
                  " bytes, more than a .spr file holds (65535)");
    }
  }

  SourceLines lines_;
  SpriteSheet sheet_;
  std::array<std::uint8_t, 256> colour_{};
  // Line that set each character, 0 if none. colour_ cannot tell, because 0 is a valid colour
  // index.
  std::array<int, 256> definedAt_{};
};

void PutWord(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

}  // namespace

SpriteSheet ParseSprites(const std::string& name, std::string_view text) { return Parser(name, text).Run(); }

Bytes EncodeSpr(const SpriteSheet& sheet) {
  const std::size_t length = sheet.images.size() * static_cast<std::size_t>(sheet.slotBytes);
  Bytes out = {0xFD, 0, 0, 0, 0};  // the load address words, which loaders ignore
  PutWord(out, static_cast<unsigned>(length));
  for (const SpriteImage& image : sheet.images) {
    const std::size_t slotStart = out.size();
    PutWord(out, static_cast<unsigned>(image.width * 8));
    PutWord(out, static_cast<unsigned>(image.height));
    out.insert(out.end(), image.pixels.begin(), image.pixels.end());
    // Measured from the slot's start, so header and pixels count: 10 bytes used in a 12-byte slot
    // get two zeros. A larger image would be cut here.
    out.resize(slotStart + static_cast<std::size_t>(sheet.slotBytes), 0);
  }
  return out;
}

}  // namespace datatools
