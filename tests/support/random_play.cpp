/*
 * Turns a seed into a key script and judges afterwards where the figure ended up. The script is
 * plain text made before the session runs, and the verdict comes from the snapshots the run left
 * in its directory. Script() and Probe() share the snapshot names and their number, so a change to
 * the probe's moves has to be made in both, and in the checks on `places`. The other half gathers
 * the end of each run and reports the bad ones together.
 */
#include "random_play.hpp"

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>

namespace quimbo::testing {
namespace {

// The probe, in frames after the random part: time to come to rest, then each move and its snapshot.
constexpr int kSettle = 250;  // long enough for a fall from the top of the screen
constexpr int kWalk = 40;
constexpr int kJump = 120;  // a jump lands 84 frames after it starts
constexpr int kProbeSnaps = 5;

std::string Line(int frame, const std::string& action) { return "f=" + std::to_string(frame) + " " + action + "\n"; }

std::string ProbeSnap(int k) { return "probe-" + std::to_string(k); }

}  // namespace

std::vector<SpriteImage> FigureImages(const std::string& spriteFile, int slotBytes, int count) {
  std::vector<SpriteImage> images;
  for (int k = 1; k <= count; ++k) images.push_back(ImageOfSpriteFile(spriteFile, slotBytes, k));
  return images;
}

// Images are tried in the order given, and the first one found anywhere decides the place.
std::optional<Place> FindFigure(const Picture& screen, const std::vector<SpriteImage>& images) {
  for (const SpriteImage& image : images) {
    if (auto place = FindImage(screen, image)) return place;
  }
  return std::nullopt;
}

// The size test comes first because an ended session leaves `places` empty. A figure that was not
// found before the probe never counts as stuck.
bool EscapeProbe::CannotWalk() const {
  return places.size() == kProbeSnaps && places[0] && places[1] == places[0] && places[2] == places[0];
}

bool EscapeProbe::Trapped() const {
  return CannotWalk() && std::all_of(places.begin(), places.end(), [&](const auto& p) { return p == places[0]; });
}

std::string EscapeProbe::Describe() const {
  if (Ended()) return "the session ended before the probe";
  std::ostringstream text;
  text << "the figure before the probe and after walking left, walking right, jumping left, jumping right:";
  for (const auto& place : places) {
    if (place) {
      text << " " << place->x << "," << place->y;
    } else {
      text << " (not found)";
    }
  }
  return text.str();
}

// The same fields give the same script, so a failing seed can be replayed. The remainder of the
// raw mt19937 output is used because the standard fixes that sequence, while its distributions may
// differ between libraries. Adding or reordering a draw changes the script of every seed.
std::string RandomPlay::Keys() const {
  std::mt19937 random(seed);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
  // A fixed start played before this part may have left a Shift key down.
  std::string script = Line(from, "up lshift") + Line(from, "up rshift");
  // The Shift keys held: bit 1 the left one, bit 2 the right one.
  auto change = [&](int f, int was, int now) {
    // Releases are written before presses, so going from the left key to the right one never has
    // both down.
    for (int bit : {1, 2}) {
      if ((was & bit) != 0 && (now & bit) == 0) script += Line(f, bit == 1 ? "up lshift" : "up rshift");
    }
    for (int bit : {1, 2}) {
      if ((was & bit) == 0 && (now & bit) != 0) script += Line(f, bit == 1 ? "down lshift" : "down rshift");
    }
  };
  int shift = 0, shiftLeft = 0;
  std::vector<int> keyLeft(keys.size(), 0);
  std::vector<bool> pressed(keys.size(), false);
  const int end = from + frames;
  for (int f = from; f < end; ++f) {
    // The counter starts at 0, so the first frame draws. A draw of n lasts this frame and n more:
    // with longestSpan 40, n is 0 to 39 and a span 1 to 40 frames. longestSpan must be at least 1.
    if (shiftLeft-- == 0) {
      // Without `bothShifts` the draw is 0 to 2, which leaves out 3, the value with both bits set.
      int next = below(bothShifts ? 4 : 3);
      change(f, shift, next);
      shift = next;
      shiftLeft = below(longestSpan);
    }
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (keyLeft[k]-- == 0) {
        pressed[k] = below(2) == 1;
        keyLeft[k] = below(longestSpan);
      }
      if (pressed[k]) script += Line(f, "key " + keys[k]);
    }
  }
  change(end, shift, 0);
  return script;
}

std::string RandomPlay::Script() const {
  // The probe: nothing held while the figure comes to rest, then each move in turn.
  std::string script = Keys();
  // With the default `from` 1 and `frames` 600 the snapshots fall on frames 851, 891, 971, 1091
  // and 1211.
  int f = from + frames + kSettle;
  script += Line(f, "snap " + ProbeSnap(0)) + Line(f, "down lshift");
  f += kWalk;
  script += Line(f, "snap " + ProbeSnap(1)) + Line(f, "up lshift") + Line(f, "down rshift");
  // The walk right gets twice the time, so it can pass the starting place after the walk left
  // instead of just returning to it.
  f += 2 * kWalk;
  script += Line(f, "snap " + ProbeSnap(2)) + Line(f, "up rshift") + Line(f, "down lshift") + Line(f, "key Enter");
  f += kJump;
  script += Line(f, "snap " + ProbeSnap(3)) + Line(f, "up lshift") + Line(f, "down rshift") + Line(f, "key Enter");
  f += kJump;
  script += Line(f, "snap " + ProbeSnap(4)) + Line(f, "up rshift") + Line(f, "quit");
  return script;
}

EscapeProbe RandomPlay::Probe(const SessionResult& run, const std::vector<SpriteImage>& figure) const {
  EscapeProbe probe;
  for (int k = 0; k < kProbeSnaps; ++k) {
    std::filesystem::path file = std::filesystem::path(run.directory) / "snapshots" / (ProbeSnap(k) + ".png");
    // One missing snapshot discards the places already found, so a probe holds either all its
    // places or none, and a session that stopped halfway counts as ended.
    if (!std::filesystem::exists(file)) return {};
    probe.places.push_back(FindFigure(run.Snapshot(ProbeSnap(k)), figure));
  }
  return probe;
}

PlayEnd EndOf(std::uint32_t seed, const std::string& keys, const SessionResult& run) {
  return {.seed = seed, .keys = keys, .handovers = run.Events("handover "), .fails = run.Events("fail ")};
}

::testing::AssertionResult EachHandedOver(const std::vector<PlayEnd>& ends) {
  constexpr int kShown = 3;
  int failed = 0;
  std::ostringstream text;
  for (const PlayEnd& end : ends) {
    // Bad runs are all counted, but only the first three are described: with five of them `failed`
    // reaches 5 and the text holds three scripts.
    if (end.HandedOver() || ++failed > kShown) continue;
    text << "\nseed " << end.seed << ": " << end.handovers.size() << " hand-overs";
    for (const std::string& fail : end.fails) text << ", " << fail;
    text << "; its keys:\n" << end.keys;
  }
  if (failed == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << failed << " of " << ends.size() << " runs ended in no single hand-over"
                                       << text.str();
}

}  // namespace quimbo::testing
