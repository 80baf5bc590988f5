#include "scaler.hpp"

#include <algorithm>
#include <cstring>

namespace monitor {
namespace {

// Sampling points at the middle of each picture pixel, in the coordinates of the image enlarged by the
// whole factor, and from there back to the image's own pixels.
Taps MakeTaps(int image, int enlarged, int picture) {
  Taps taps;
  int factor = enlarged / image;
  for (int p = 0; p < picture; ++p) {
    double u = (p + 0.5) * enlarged / picture - 0.5;
    u = std::clamp(u, 0.0, enlarged - 1.0);
    int e = static_cast<int>(u);
    int next = std::min(e + 1, enlarged - 1);
    auto weight = static_cast<std::uint16_t>((u - e) * 256 + 0.5);
    // A picture pixel that takes nothing of the second image pixel does not reach it.
    if (e / factor == next / factor) weight = 0;
    taps.first.push_back(e / factor);
    taps.second.push_back(weight == 0 ? e / factor : next / factor);
    taps.weight.push_back(weight);
  }
  return taps;
}

// First and one past the last picture pixel whose taps fall into [from, to).
void Span(const Taps& taps, int from, int to, int& begin, int& end) {
  auto count = static_cast<int>(taps.first.size());
  begin = 0;
  while (begin < count && taps.second[begin] < from) ++begin;
  end = begin;
  while (end < count && taps.first[end] < to) ++end;
}

std::uint32_t Blend(std::uint32_t a, std::uint32_t b, unsigned weight) {
  if (weight == 0) return a;
  unsigned keep = 256 - weight;
  std::uint32_t redBlue = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8 & 0xFF00FF;
  std::uint32_t green = ((a & 0x00FF00) * keep + (b & 0x00FF00) * weight) >> 8 & 0x00FF00;
  return 0xFF000000u | redBlue | green;
}

}  // namespace

Scaler::Scaler(int imageWidth, int imageHeight, const Layout& layout)
    : imageWidth_(imageWidth),
      across_(MakeTaps(imageWidth, layout.enlargedWidth, layout.picture.width)),
      down_(MakeTaps(imageHeight, layout.enlargedHeight, layout.picture.height)) {}

Rect Scaler::Reach(const Rect& image) const {
  int left = 0, right = 0, top = 0, bottom = 0;
  Span(across_, image.x, image.x + image.width, left, right);
  Span(down_, image.y, image.y + image.height, top, bottom);
  return {left, top, right - left, bottom - top};
}

void Scaler::Draw(const std::uint32_t* image, const Rect& part, std::uint32_t* out, int pitch) const {
  std::vector<std::uint32_t> upper(static_cast<std::size_t>(part.width)), lower(upper.size());
  auto across = [&](int row, std::vector<std::uint32_t>& line) {
    const std::uint32_t* source = image + static_cast<std::ptrdiff_t>(row) * imageWidth_;
    for (int i = 0; i < part.width; ++i) {
      int x = part.x + i;
      line[i] = Blend(source[across_.first[x]], source[across_.second[x]], across_.weight[x]);
    }
  };
  int upperRow = -1, lowerRow = -1;
  for (int j = 0; j < part.height; ++j, out += pitch) {
    int y = part.y + j;
    int a = down_.first[y], b = down_.second[y];
    unsigned weight = down_.weight[y];
    if (a != upperRow) {
      if (a == lowerRow) {
        std::swap(upper, lower);
        std::swap(upperRow, lowerRow);
      } else {
        across(a, upper);
        upperRow = a;
      }
    }
    if (weight == 0) {
      std::memcpy(out, upper.data(), upper.size() * sizeof(std::uint32_t));
      continue;
    }
    if (b != lowerRow) {
      across(b, lower);
      lowerRow = b;
    }
    for (int i = 0; i < part.width; ++i) out[i] = Blend(upper[i], lower[i], weight);
  }
}

}  // namespace monitor
