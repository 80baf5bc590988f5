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
//
// A level whose own way out always ends the session (walking on to the exit or to a death) plays the
// random part alone and then its way out, and checks that every run ended in one hand-over:
//
//   std::vector<PlayEnd> ends = RunSeeds(300, [](std::uint32_t seed) {
//     std::string keys = RandomPlay{.seed = seed, .frames = 300}.Keys() + wayOut;
//     return EndOf(seed, keys, PlayLevel(keys));
//   });
//   EXPECT_TRUE(EachHandedOver(ends));
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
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
  int longestSpan = 40;  // the most frames one choice (a Shift key or none; a key each frame or not) lasts
  std::vector<std::string> keys = {"Enter"};  // the keys pressed, each in spans of its own
  bool bothShifts = false;                    // whether a span may hold both Shift keys at once

  // The random part, as key script lines from frame `from` on; at frame from + frames both Shift keys
  // are up again.
  std::string Keys() const;
  // The random part and the escape probe after it.
  std::string Script() const;
  // What the probe found in a session that ran the script.
  EscapeProbe Probe(const SessionResult& run, const std::vector<SpriteImage>& figure) const;
};

// How a session of random play and a level's way out ended: the run and its key script, its hand-overs
// and its failure reports.
struct PlayEnd {
  std::uint32_t seed = 0;
  std::string keys;
  std::vector<std::string> handovers, fails;
  // One hand-over and no failure: the way out worked from wherever the random part left the figure.
  bool HandedOver() const { return handovers.size() == 1 && fails.empty(); }
};
PlayEnd EndOf(std::uint32_t seed, const std::string& keys, const SessionResult& run);

// Whether every run ended in one hand-over; the first ones that did not, with their key scripts, when not.
::testing::AssertionResult EachHandedOver(const std::vector<PlayEnd>& ends);

// Runs `count` sessions, seeds 1 to count, on up to `threads` threads at once; `play(seed)` makes and runs
// one. Returns what each returned, in seed order.
template <class Play>
auto RunSeeds(int count, const Play& play, int threads = 8) {
  std::vector<decltype(play(std::uint32_t{1}))> results(static_cast<std::size_t>(count));
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < std::max(1, threads); ++t) {
    workers.emplace_back([&] {
      for (int i = next++; i < count; i = next++) results[static_cast<std::size_t>(i)] = play(i + 1u);
    });
  }
  for (std::thread& worker : workers) worker.join();
  return results;
}

}  // namespace quimbo::testing
