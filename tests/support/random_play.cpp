#include "random_play.hpp"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <random>
#include <sstream>
#include <thread>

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

std::optional<Place> FindFigure(const Picture& screen, const std::vector<SpriteImage>& images) {
  for (const SpriteImage& image : images) {
    if (auto place = FindImage(screen, image)) return place;
  }
  return std::nullopt;
}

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

std::string RandomPlay::Script() const {
  std::mt19937 random(seed);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
  std::string script = Line(from, "up lshift") + Line(from, "up rshift");
  int shift = 0, shiftLeft = 0, enterLeft = 0;  // shift: 0 none, 1 left, 2 right
  bool enter = false;
  const int end = from + frames;
  for (int f = from; f < end; ++f) {
    if (shiftLeft-- == 0) {
      int next = below(3);
      if (next != shift) {
        if (shift != 0) script += Line(f, shift == 1 ? "up lshift" : "up rshift");
        if (next != 0) script += Line(f, next == 1 ? "down lshift" : "down rshift");
        shift = next;
      }
      shiftLeft = below(longestSpan);
    }
    if (enterLeft-- == 0) {
      enter = below(2) == 1;
      enterLeft = below(longestSpan);
    }
    if (enter) script += Line(f, "key Enter");
  }
  // The probe: nothing held while the figure comes to rest, then each move in turn.
  if (shift != 0) script += Line(end, shift == 1 ? "up lshift" : "up rshift");
  int f = end + kSettle;
  script += Line(f, "snap " + ProbeSnap(0)) + Line(f, "down lshift");
  f += kWalk;
  script += Line(f, "snap " + ProbeSnap(1)) + Line(f, "up lshift") + Line(f, "down rshift");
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
    if (!std::filesystem::exists(file)) return {};
    probe.places.push_back(FindFigure(run.Snapshot(ProbeSnap(k)), figure));
  }
  return probe;
}

std::vector<EscapeProbe> RunSeeds(int count, const std::function<EscapeProbe(std::uint32_t seed)>& play, int threads) {
  std::vector<EscapeProbe> probes(static_cast<std::size_t>(count));
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < std::max(1, threads); ++t) {
    workers.emplace_back([&] {
      for (int i = next++; i < count; i = next++)
        probes[static_cast<std::size_t>(i)] = play(static_cast<std::uint32_t>(i + 1));
    });
  }
  for (std::thread& worker : workers) worker.join();
  return probes;
}

}  // namespace quimbo::testing
