#include "pcx.hpp"

namespace datatools {
namespace {

constexpr int kRunFlag = 0xC0;
constexpr int kLongestRun = 0x3F;

void PutWord(Bytes& out, std::size_t at, unsigned value) {
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

Bytes Header() {
  Bytes h(128, 0);
  h[0] = 0x0A;  // manufacturer
  h[1] = 5;     // version with a 256-colour palette
  h[2] = 1;     // run-length coded
  h[3] = 8;     // bits per pixel
  PutWord(h, 8, kPictureWidth - 1);
  PutWord(h, 10, kPictureHeight - 1);
  PutWord(h, 12, 72);  // resolution, unused by the game
  PutWord(h, 14, 72);
  h[65] = 1;  // planes
  PutWord(h, 66, kPictureWidth);
  PutWord(h, 68, 1);  // colour palette
  return h;
}

}  // namespace

Bytes EncodePcx(const Picture& picture) {
  Bytes out = Header();
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth;) {
      const std::uint8_t colour = picture.At(x, y);
      int run = 1;
      while (x + run < kPictureWidth && run < kLongestRun && picture.At(x + run, y) == colour) ++run;
      // A lone colour below C0h is its own code; anything else needs a count byte first.
      if (run > 1 || colour >= kRunFlag) out.push_back(static_cast<std::uint8_t>(kRunFlag | run));
      out.push_back(colour);
      x += run;
    }
  }
  out.push_back(0x0C);
  for (const Rgb6& c : picture.palette) {
    out.push_back(To8Bit(c.r));
    out.push_back(To8Bit(c.g));
    out.push_back(To8Bit(c.b));
  }
  return out;
}

}  // namespace datatools
