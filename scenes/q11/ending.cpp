#include "ending.hpp"

#include <cctype>
#include <string>

namespace quimbo {
namespace {

constexpr int kImages = 4;
constexpr int kImageSlotBytes = 11444;  // room for the largest picture: 5722 words
constexpr int kImageX = 108;
constexpr int kImageY = 2;
constexpr Integer kCaptionRow = 18;  // pixel rows 136 to 143, inside the strip

struct Caption {
  const char* text;  // UTF-8 here, code page 437 on the screen
  Integer count;     // rounds of three pictures shown under it
};

// The closing words and credits, in order. Trailing blanks belong to a caption: they count when it is
// centred.
constexpr Caption kCaptions[] = {
    {"So, das war's auch schon.", 3},
    {"War es ein bisserl kurz?", 2},
    {"Ich hatte einfach keine", 1},
    {"Lust und keine Ideen", 1},
    {"mehr für dieses Spiel.", 2},
    {"Naja, jedenfalls", 1},
    {"wurde es von", 1},
    {"Dorek Hollbrecker", 2},
    {"am 20. Februar 1994", 2},
    {"fertiggestellt.", 2},
    {"Ich bin ausserdem kein", 2},
    {"Profi-Programmierer.", 1},
    {"Und dieses Spiel ist", 2},
    {"Freeware!", 2},  // the words of this one are lost; a plain line stands in their place
    {"So,", 1},
    {"und nun noch", 2},
    {"n kleiner HINWEIS:", 2},
    {"Diese Version is", 2},
    {"total scheisse und...", 2},
    {"ziemlich ausgedünnt!", 4},
    {"Das ursprüngliche ", 2},
    {"Spiel war viel besser !!!", 2},
    {"Aber das läuft  ", 2},
    {"so nicht mehr", 2},
    {"DANKE, daß du", 2},
    {"QUIMBO gespielt hast!!!", 3},
    {"Tschüss!", 4},
    {"ENDE", 2},
};

struct Ending {
  ImageTable images{kImages, kImageSlotBytes};
  Text paletteLine;
};

Ending ending;

// A field of a palette line read as a decimal number: blanks before it skipped, the number up to the
// first character that cannot belong to it; a field without a number (or past the end of the line) is 0.
double FieldValue(const Text& line, std::size_t position, std::size_t length) {
  const Text field = position - 1 < line.size() ? line.substr(position - 1, length) : Text();
  std::size_t at = field.find_first_not_of(' ');
  if (at == Text::npos) return 0;
  std::size_t end = at;
  auto digits = [&] {
    std::size_t from = end;
    while (end < field.size() && std::isdigit(static_cast<unsigned char>(field[end]))) ++end;
    return end > from;
  };
  if (end < field.size() && (field[end] == '+' || field[end] == '-')) ++end;
  bool mantissa = digits();
  if (end < field.size() && field[end] == '.') {
    ++end;
    mantissa = digits() || mantissa;
  }
  if (!mantissa) return 0;
  // An exponent counts only with its digits; "1E" is the number 1.
  if (end < field.size() && std::toupper(static_cast<unsigned char>(field[end])) == 'E') {
    std::size_t mark = end++;
    if (end < field.size() && (field[end] == '+' || field[end] == '-')) ++end;
    if (!digits()) end = mark;
  }
  return std::stod(field.substr(at, end - at));
}

// One palette line: register in positions 1-3, red 5-6, green 8-9, blue 11-12.
void SetPaletteLine(const Text& line) {
  const Integer index = ToInteger(FieldValue(line, 1, 3));
  // Fields of two characters cannot leave 32 bits.
  const Long colour = static_cast<Long>(
      RoundHalfEven(FieldValue(line, 5, 2) + 256 * FieldValue(line, 8, 2) + 65536 * FieldValue(line, 11, 2)));
  SetPaletteColour(index, colour);
}

}  // namespace

void PrintCentred(Integer row, const Text& text) {
  PrintAt(row, ToInteger(20 - static_cast<double>(text.size()) / 2), text);
}

void ShowCaption(const Text& caption) {
  FillBox(0, 120, 319, 180, 0);
  PrintCentred(kCaptionRow, caption);
}

void ShowRandomImages(Integer count) {
  const long rounds = 3L * count;
  for (long i = 1; i <= rounds; ++i) {
    // Pictures 1 and 4 come up half as often as 2 and 3.
    const Integer k = ToInteger(static_cast<double>(RandomFraction()) * 3 + 1);
    DrawImage(kImageX, kImageY, ending.images, ending.images.Slot(k));
    WaitSeconds(0.3f);
  }
}

void ShowEndingCaptions() {
  for (const Caption& caption : kCaptions) {
    ShowCaption(Cp437(caption.text));
    ShowRandomImages(caption.count);
  }
  WaitForKey();
  ClearScreen();
  EndProgram();
}

void EndingMain() {
  SetGraphicsMode();
  ClearScreen();
  SetTextColour(15);
  PrintCentred(7, "Und Quimbo ging");
  PrintCentred(9, "wieder nach Hause");
  PrintCentred(11, Cp437("und alles war schön..."));

  // The palette of the pictures, one register a line; the first line is read before the end is looked
  // for, so an empty file fails.
  OpenFile("vga.pal", FileMode::Reading);
  do {
    ending.paletteLine = ReadItem();
    SetPaletteLine(ending.paletteLine);
  } while (!AtEndOfFile());
  CloseFiles();

  // The three lines stand only while the palette is read.
  ClearScreen();
  LoadImageFile("endegrh.spr", ending.images, ending.images.Slot(1));
  ShowEndingCaptions();
}

}  // namespace quimbo
