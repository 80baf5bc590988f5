/*
 * Turns the bytes of a PCX file into colour indexes and a palette for the screen. Header and
 * palette marker are checked before any pixel is expanded, and the palette is copied last. Each
 * failed check returns through Refuse, which sets the reason and yields an empty optional, so the
 * caller never gets a half-filled picture.
 */
#include "mxvshow/pcx.hpp"

#include <algorithm>

namespace outside {
namespace {

constexpr std::size_t kHeaderBytes = 128;
constexpr std::size_t kPaletteBytes = 1 + 256 * 3;  // the marker and the colours
constexpr std::uint8_t kManufacturer = 0x0A;
constexpr std::uint8_t kPaletteMarker = 0x0C;
constexpr std::uint8_t kRunFlag = 0xC0;

unsigned Word(std::span<const std::uint8_t> file, std::size_t at) {
  // Low byte first: 0x3F, 0x01 gives 319.
  return static_cast<unsigned>(file[at] | file[at + 1] << 8);
}

std::optional<ScreenPicture> Refuse(std::string& problem, const char* why) {
  problem = why;
  return std::nullopt;
}

}  // namespace

std::optional<ScreenPicture> DecodePcx(std::span<const std::uint8_t> file, std::string& problem) {
  // Must come first: it keeps the fixed header offsets and paletteAt inside the file.
  if (file.size() < kHeaderBytes + kPaletteBytes) return Refuse(problem, "Datei zu kurz");
  if (file[0] != kManufacturer) return Refuse(problem, "keine PCX-Datei");
  if (file[2] != 1 || file[3] != 8 || file[65] != 1) {
    return Refuse(problem, "kein lauflängenkodiertes Bild mit 256 Farben");
  }
  const unsigned xMin = Word(file, 4), yMin = Word(file, 6), xMax = Word(file, 8), yMax = Word(file, 10);
  if (xMax < xMin || yMax < yMin) return Refuse(problem, "Bildgröße ungültig");
  // The bounds are inclusive, so 0 to 319 is 320 columns.
  const unsigned width = xMax - xMin + 1, height = yMax - yMin + 1;
  const std::size_t lineBytes = Word(file, 66);
  // As width is at least 1, this also rules out a zero divisor in the pixel loop.
  if (lineBytes < width) return Refuse(problem, "Zeilenlänge kleiner als die Bildbreite");
  const std::size_t paletteAt = file.size() - kPaletteBytes;
  if (file[paletteAt] != kPaletteMarker) return Refuse(problem, "keine Palette am Dateiende");

  auto picture = std::make_optional<ScreenPicture>();
  // Rows below the screen are never shown, so their data is not needed; the rows above must be complete.
  const std::size_t rows = std::min<unsigned>(height, vpc::kScreenHeight);
  const std::size_t columns = std::min<unsigned>(width, vpc::kScreenWidth);
  const std::size_t wanted = lineBytes * rows;
  std::size_t at = kHeaderBytes, done = 0;
  while (done < wanted) {
    // A byte with both top bits set counts the repeats of the byte behind it; runs may cross a row's end.
    if (at >= paletteAt) return Refuse(problem, "Bilddaten zu kurz");
    std::uint8_t colour = file[at++];
    std::size_t count = 1;
    // 0xC5, 0x07 means five pixels of colour 7. A single pixel of colour 0xC0 or above therefore
    // needs a run of one.
    if (colour >= kRunFlag) {
      count = colour & 0x3F;
      if (at >= paletteAt) return Refuse(problem, "Bilddaten zu kurz");
      colour = file[at++];
    }
    // Clamping to wanted keeps y below rows when the last run is too long.
    for (std::size_t end = std::min(done + count, wanted); done < end; ++done) {
      const std::size_t x = done % lineBytes, y = done / lineBytes;
      if (x < columns) picture->pixels[y * vpc::kScreenWidth + x] = colour;
    }
  }
  for (std::size_t i = 0; i < 256 * 3; ++i) {
    // Scales 8 bits to 6: 255 becomes 63.
    picture->palette[i / 3][i % 3] = static_cast<std::uint8_t>(file[paletteAt + 1 + i] >> 2);
  }
  return picture;
}

}  // namespace outside
