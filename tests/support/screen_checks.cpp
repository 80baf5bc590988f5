/*
 * Compares decoded snapshots with what should be on the screen, pixel by pixel and by colour
 * index. Images come from the bytes of a sprite file, captions from the font's glyph bitmaps. The
 * checks that return an assertion result stop at the first mismatch and say where it is. The
 * sampling half works in two steps around a session: its script goes in before the run, and the
 * same object then reads the snapshots back, which works only while its fields stay unchanged.
 */
#include "screen_checks.hpp"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "cp437.hpp"
#include "font/cp437_font.hpp"

namespace quimbo::testing {

SpriteImage ImageOfSpriteFile(const std::string& file, int slotBytes, int image) {
  constexpr std::size_t kHeader = 7;
  // Images count from 1: with 204-byte slots, image 1 starts at byte 7 and image 2 at 211.
  const std::size_t at = kHeader + static_cast<std::size_t>((image - 1) * slotBytes);
  auto byte = [&](std::size_t i) {
    // Each read is checked, so a file cut off in the middle of an image throws instead of giving a
    // partial one.
    if (i >= file.size()) throw std::runtime_error("sprite file too short for image " + std::to_string(image));
    return static_cast<std::uint8_t>(file[i]);
  };
  SpriteImage sprite;
  // The width field holds eight times the width in pixels, low byte first: bytes 0x80 0x00 are
  // 128, so 16 pixels. The height is stored as it is, and one byte per pixel follows.
  sprite.width = (byte(at) | byte(at + 1) << 8) / 8;
  sprite.height = byte(at + 2) | byte(at + 3) << 8;
  for (int i = 0; i < sprite.width * sprite.height; ++i) sprite.pixels.push_back(byte(at + 4 + i));
  return sprite;
}

::testing::AssertionResult ShowsImage(const Picture& screen, const SpriteImage& image, Place at) {
  // Picture::At checks no bounds, and an x past the right edge would read from the next row.
  if (at.x < 0 || at.y < 0 || at.x + image.width > screen.width || at.y + image.height > screen.height) {
    return ::testing::AssertionFailure() << "the image at " << at.x << "," << at.y << " is not wholly on the screen";
  }
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      int want = image.pixels[static_cast<std::size_t>(y * image.width + x)];
      int seen = screen.At(at.x + x, at.y + y);
      if (seen != want) {
        return ::testing::AssertionFailure()
               << "pixel " << at.x + x << "," << at.y + y << " is " << seen << ", the image's is " << want;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The loop limits keep the image wholly on the screen, which also keeps the pointers below within
// the pixels. An image larger than the screen is never found.
std::optional<Place> FindImage(const Picture& screen, const SpriteImage& image) {
  for (int y = 0; y + image.height <= screen.height; ++y) {
    for (int x = 0; x + image.width <= screen.width; ++x) {
      bool same = true;
      for (int row = 0; row < image.height && same; ++row) {
        const std::uint8_t* want = image.pixels.data() + row * image.width;
        const std::uint8_t* seen = screen.pixels.data() + (y + row) * screen.width + x;
        same = std::equal(want, want + image.width, seen);
      }
      if (same) return Place{x, y};
    }
  }
  return std::nullopt;
}

::testing::AssertionResult ShowsCaption(const Picture& screen, Place at, const std::string& utf8, int ink,
                                        std::optional<int> paper) {
  // After the conversion one byte is one character cell, so `i` can serve as the column even where
  // a character takes several bytes in UTF-8.
  const std::string text = cp437::FromUtf8(utf8);
  const int x0 = at.x, y0 = at.y;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t* glyph = font::kGlyph8x8[static_cast<std::uint8_t>(text[i])];
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const int px = x0 + static_cast<int>(i) * 8 + x, py = y0 + y;
        if (px >= screen.width || py >= screen.height) return ::testing::AssertionFailure() << "off the screen";
        // The top bit of a glyph row is its leftmost pixel: a row of 0xC0 inks x = 0 and x = 1.
        const bool inked = (glyph[y] & (0x80 >> x)) != 0;
        const int seen = screen.At(px, py);
        const bool right = inked ? seen == ink : paper ? seen == *paper : seen != ink;
        if (!right) {
          return ::testing::AssertionFailure() << "\"" << utf8 << "\": pixel " << px << "," << py << " is " << seen
                                               << (inked ? " in the glyph" : " beside the glyph");
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Both corners must lie on the screen, since nothing is clipped.
bool BoxIsEmpty(const Picture& screen, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (screen.At(x, y) != 0) return false;
    }
  }
  return true;
}

bool SameScreen(const Picture& a, const Picture& b) {
  // The palette is 256 entries of 3 bytes in one block, hence 768.
  return a.pixels == b.pixels && std::equal(&a.palette[0][0], &a.palette[0][0] + 768, &b.palette[0][0]);
}

namespace {

// Script() and Samples() both take their names from here, so they agree. The zero padding keeps
// sorted names in time order up to index 9999.
std::string SampleName(const std::string& prefix, int index) {
  char count[16];
  std::snprintf(count, sizeof count, "%04d", index);
  return prefix + count;
}

int SampleCount(const ScreenSampling& sampling) {
  // Both ends are sampled. The small addition makes up for rounding: 0.3 / 0.1 comes out just
  // below 3 and would be cut to 2, losing the last sample. `step` must not be 0.
  return static_cast<int>((sampling.to - sampling.from) / sampling.step + 1e-9) + 1;
}

}  // namespace

std::string ScreenSampling::Script() const {
  std::string script;
  for (int i = 0; i < SampleCount(*this); ++i) {
    char time[32];
    std::snprintf(time, sizeof time, "t=%.3f", from + i * step);
    script += std::string(time) + " snap " + SampleName(prefix, i) + "\n";
  }
  return script;
}

std::vector<std::pair<double, Picture>> ScreenSampling::Samples(const SessionResult& run) const {
  std::vector<std::pair<double, Picture>> samples;
  for (int i = 0; i < SampleCount(*this); ++i) {
    const std::string name = SampleName(prefix, i);
    // Stopping at the first gap keeps the samples evenly spaced, and Spans() relies on that when
    // it sets the end of a span to one step after its last sample.
    if (!std::filesystem::exists(std::filesystem::path(run.directory) / "snapshots" / (name + ".png"))) break;
    samples.emplace_back(from + i * step, run.Snapshot(name));
  }
  return samples;
}

}  // namespace quimbo::testing
