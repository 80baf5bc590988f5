#include "player.hpp"

#include <algorithm>

#include "conventions.hpp"
#include "drawing.hpp"
#include "keys.hpp"
#include "program.hpp"
#include "timing.hpp"

namespace quimbo {
namespace {

constexpr Single kCalibrationTime = 0.2f;
constexpr Single kCalibrationCreep = 0.1f;
constexpr Single kGravity = 0.02f;
constexpr Single kTopSpeed = 1;
constexpr Single kJumpSpeed = -0.83f;
constexpr Single kImageChoiceSpeed = -0.9f;  // rising faster than this, steps pick no image
constexpr Integer kRightmostX = 310;
constexpr Integer kJumpWalkCount = 9;
constexpr Integer kBounceFrequency = 700;
constexpr Single kBounceDuration = 0.1f;
constexpr const char* kGameOver = "ende.con";

bool Free(double x, double y) { return ReadPixel(x, y) == 0; }

// Single-precision arithmetic: worked out wider, rounded when stored.
Single Sum(Single a, double b) { return static_cast<Single>(static_cast<double>(a) + b); }

// The row an image of `height` is drawn at: where the figure stands, kept on the screen. Only a level
// without a fall line can let the figure sink below the last row, and a bounce at the top edge can lift
// it half a row above the first; it is then drawn at the edge instead of failing.
double DrawnRow(Single y, int height) { return std::clamp(RoundHalfEven(y), 0.0, static_cast<double>(200 - height)); }

}  // namespace

Integer CalibrateSpeed(PlayerState& player, ImageTable& images, int width, int height, int drawsPerPass, int divisor) {
  GrabImage(0, 0, width - 1, height - 1, images, images.Slot(1));
  long count = 0;
  double t0 = ClockSeconds();
  // The image creeps down 0.1 row per pass; on a machine fast enough to reach the bottom within the
  // 0.2 s, it starts again at the top, so that it never leaves the screen. The screen is black anyway.
  const double rows = 200 - height + 1;
  while (SecondsSince(t0) < kCalibrationTime) {
    player.y = Sum(player.y, kCalibrationCreep);
    double row = std::fmod(RoundHalfEven(player.y), rows);
    for (int i = 0; i < drawsPerPass; ++i) DrawImage(player.x, row, images, images.Slot(1));
    ++count;
  }
  return FrameRepeatCount(count, divisor);
}

Integer FrameRepeatCount(long passes, int divisor) {
  double n = RoundHalfEven(static_cast<double>(passes) / divisor);
  return n < 1 ? Integer{1} : ToInteger(n);
}

void CheckEscape(const Text& key) {
  if (key == "\x1B") HandOverTo(kGameOver);
}

void WalkPlayer(PlayerState& player) {
  Integer s = ReadShiftKeys();
  if ((s & 2) != 0 && player.x > 0) {
    if (Free(player.x - 1, player.y) && Free(player.x - 1, static_cast<double>(player.y) + 19)) {
      --player.x;
      player.facing = kFacingLeft;
      ++player.walkCount;
      if (player.walkCount == 4 && player.v > kImageChoiceSpeed) player.image = 5;
      if (player.walkCount == 8 && player.v > kImageChoiceSpeed) player.image = 4;
    }
  }
  if ((s & 1) != 0 && player.x < kRightmostX) {
    if (Free(player.x + 10, player.y) && Free(player.x + 10, static_cast<double>(player.y) + 19)) {
      ++player.x;
      player.facing = kFacingRight;
      ++player.walkCount;
      if (player.walkCount == 4 && player.v > kImageChoiceSpeed) player.image = 2;
      if (player.walkCount == 8 && player.v > kImageChoiceSpeed) player.image = 1;
    }
  }
}

void TestGround(PlayerState& player, const Text& key) {
  double feet = static_cast<double>(player.y) + 20;
  if (Free(player.x, feet) && Free(player.x + 9, feet)) {
    // The test comes before the addition, so the speed stops at the first value not below 1.
    if (player.v < kTopSpeed) player.v = Sum(player.v, kGravity);
    return;
  }
  if (player.walkCount > 8) player.walkCount = 0;
  if (key == "\r") {
    player.walkCount = kJumpWalkCount;
    player.image = player.facing == kFacingRight ? 3 : 6;
    player.v = kJumpSpeed;
  } else {
    player.v = 0;
  }
}

void DrawFigures(PlayerState& player, const ImageTable& images, Integer n, std::span<const Figure> others) {
  double row = DrawnRow(player.y, kPlayerHeight);
  for (Integer i = 0; i < n; ++i) {
    DrawImage(player.x, row, images, images.Slot(player.image));
    for (const Figure& other : others) DrawImage(other.x, other.y, *other.table, other.position);
  }
  if (player.walkCount == 8) player.walkCount = 0;
}

void TestHeadroom(PlayerState& player) {
  double head = static_cast<double>(player.y) - 1;
  if (Free(player.x, head) && Free(player.x + 9, head)) {
    player.y = Sum(player.y, player.v);
    return;
  }
  player.y = Sum(player.y, 1);
  player.v = -player.v;
  PlayTone(kBounceFrequency, kBounceDuration);
}

void PlayFallDeath(const PlayerState& player, int width, int height, const Text& soundFlag) {
  FillBox(player.x, player.y, player.x + width - 1, static_cast<double>(player.y) + height - 1, 0);
  if (!PlayDigitised(soundFlag, "vplay fall /q")) {
    for (Integer f = 1000; f >= 200; --f) PlayTone(f, 0.1f);
    PlayTone(0, 16);
    for (Integer f = 200; f >= 50; --f) PlayTone(f, 0.03f);
  }
  HandOverTo(kGameOver);
}

}  // namespace quimbo
