// End-to-end test support: seeded random play of a level, and the check that it leaves the figure free.
//
//   RandomPlay play{.seed = seed, .from = 400};                 // after a walkthrough's first 399 frames
//   SessionResult run = PlayLevel(walkthroughStart + play.Script());
//   EscapeProbe probe = play.Probe(run, FigureImages(run.File("2quimbo.spr"), 204, 6));
//   EXPECT_FALSE(probe.Trapped()) << probe.Describe();
//
// The script plays random keys from frame `from` on, then lets the figure come to rest and tries to move
// it: walking left, walking right, jumping left and jumping right, with a snapshot before and after each.
// A figure found at the same place in all of them can neither walk nor jump on.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/screen_checks.hpp"
#include "support/session_run.hpp"

namespace quimbo::testing {

// The images a figure can show, e.g. the six of "2quimbo.spr" in 204-byte slots.
std::vector<SpriteImage> FigureImages(const std::string& spriteFile, int slotBytes, int count);

// Where any of `images` stands whole on the screen; none if nowhere (off the screen, or covered).
std::optional<Place> FindFigure(const Picture& screen, const std::vector<SpriteImage>& images);

// The figure's place before the probe and after each of its four moves; none where it was not found.
struct EscapeProbe {
  std::vector<std::optional<Place>> places;

  // The session ended before the probe (an exit, a death): nothing to be trapped in.
  bool Ended() const { return places.empty(); }
  // Found, and at one place before and after walking left and walking right: only a jump may free it.
  bool CannotWalk() const;
  // Found, and at one place in all of them: it can neither walk nor jump on.
  bool Trapped() const;
  std::string Describe() const;
};

struct RandomPlay {
  std::uint32_t seed = 1;
  int from = 1;          // the first frame of the random part; a fixed start of the script may come before
  int frames = 600;      // the random part's length
  int longestSpan = 40;  // the most frames one choice (a Shift key or none; Enter each frame or not) lasts

  // The random part and the escape probe after it, as key script lines from frame `from` on.
  std::string Script() const;
  // What the probe found in a session that ran the script.
  EscapeProbe Probe(const SessionResult& run, const std::vector<SpriteImage>& figure) const;
};

// Runs `count` sessions, seeds 1 to count, on up to `threads` threads at once; `play` makes and runs one.
// Returns the probes in seed order.
std::vector<EscapeProbe> RunSeeds(int count, const std::function<EscapeProbe(std::uint32_t seed)>& play,
                                  int threads = 8);

}  // namespace quimbo::testing
