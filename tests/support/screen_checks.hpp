// End-to-end test support: what stands on a snapshot. Sprite images as the staged sprite files hold
// them, captions in the 8 x 8 screen font, whole screens, and the screen sampled over time.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/session_run.hpp"

namespace quimbo::testing {

// One image of a sprite file: image k of a table of `slotBytes`-byte slots, loaded from slot 1.
struct SpriteImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // colour indexes, row by row
};
SpriteImage ImageOfSpriteFile(const std::string& file, int slotBytes, int image);

// A pixel position on the screen: the top-left pixel of an image.
struct Place {
  int x = 0, y = 0;
  bool operator==(const Place&) const = default;
};

// Whether every pixel of `image` stands on the screen with its top-left pixel at `at` (colour 0
// included, as DrawImage leaves it); the first pixel that differs when not.
::testing::AssertionResult ShowsImage(const Picture& screen, const SpriteImage& image, Place at);

// Where `image` stands whole on the screen, searched row by row from the top-left; none if nowhere.
std::optional<Place> FindImage(const Picture& screen, const SpriteImage& image);

// The top-left pixel of the text cell (row, column) of the graphics screen, both counted from 1.
constexpr Place TextCell(int row, int column) { return {(column - 1) * 8, (row - 1) * 8}; }

// Whether `utf8` (code page 437 on the screen) stands in the 8 x 8 font from `at` on (a text cell, or
// anywhere in a picture): in each character's 8 x 8 cell the glyph's pixels are `ink` and the others
// `paper`, or, with no paper given (a caption drawn into a picture), anything but `ink`.
::testing::AssertionResult ShowsCaption(const Picture& screen, Place at, const std::string& utf8, int ink,
                                        std::optional<int> paper = std::nullopt);

// Whether every pixel of the box from (x1, y1) to (x2, y2), corners included, is colour 0.
bool BoxIsEmpty(const Picture& screen, int x1, int y1, int x2, int y2);

// The same pixels in the same palette.
bool SameScreen(const Picture& a, const Picture& b);

// The screen sampled every `step` seconds of session time from `from` to `to`: Script() asks for the
// snapshots, Samples() reads them back, Spans() turns them into the states the screen went through.
struct ScreenSampling {
  double from = 0, to = 0, step = 0.025;
  std::string prefix = "sample";  // snapshot names: prefix and a four-digit count

  std::string Script() const;
  // Each sample's time and screen, in time order, as far as the session ran.
  std::vector<std::pair<double, Picture>> Samples(const SessionResult& run) const;

  // A run of samples in one state: from its first sample to the first sample of the next state.
  template <class State>
  struct Span {
    State state;
    double from, until;
  };
  template <class State>
  std::vector<Span<State>> Spans(const SessionResult& run, const std::function<State(const Picture&)>& stateOf) const {
    std::vector<Span<State>> spans;
    for (const auto& [t, screen] : Samples(run)) {
      State state = stateOf(screen);
      if (!spans.empty() && spans.back().state == state) {
        spans.back().until = t + step;
        continue;
      }
      if (!spans.empty()) spans.back().until = t;
      spans.push_back({std::move(state), t, t + step});
    }
    return spans;
  }
};

}  // namespace quimbo::testing
