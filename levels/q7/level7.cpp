#include "level7.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/conventions.hpp"
#include "common/display.hpp"
#include "common/drawing.hpp"
#include "common/files.hpp"
#include "common/keys.hpp"
#include "common/program.hpp"
#include "common/timing.hpp"

namespace quimbo {
namespace {

constexpr Integer kGhost1Row = 45;  // ghost 1 patrols rows 45 to 64
constexpr Integer kGhost1Reach = 11;
constexpr Integer kGhost2Reach = 12;  // ghost 2 catches the player a column further out on each side
constexpr Integer kGhostRowReach = 21;
constexpr Integer kGhostCallsPerSpeed = 30;
constexpr Integer kGhost1LeftTurn = 1;     // turns when left of this ...
constexpr Integer kGhost1RightTurn = 299;  // ... or right of this, before it moves
constexpr Integer kLastGhostColumn = 320 - kGhostSize;
constexpr Integer kLastGhostRow = 200 - kGhostSize;
constexpr Integer kGhost1Image = 2;
constexpr Integer kGhost2Image = 1;
constexpr Single kFallLine = 179;

bool Solid(double x, double y) { return ReadPixel(x, y) != 0; }

[[noreturn]] void PlayGhostDeath(const Level7& level) {
  if (!PlayDigitised(level.soundFlag, "vplay ohno2 /q")) {
    for (Integer f = 400; f >= 100; --f) PlayTone(f, 0.03f);
  }
  HandOverTo("ende.con");
}

// The bottom left corner: at the left edge, low enough.
bool ReachedTheCorner(const PlayerState& player) { return player.x < 1 && player.y > 170; }

}  // namespace

bool GhostTouches(Integer ghostX, Integer ghostY, Integer reach, const PlayerState& player) {
  return std::abs(ghostX - player.x + 5) < reach && std::abs(ghostY - static_cast<double>(player.y)) < kGhostRowReach;
}

Integer Level7RepeatCount(Integer calibrated) { return calibrated < 3 ? Integer{1} : calibrated; }

void GhostStep(Level7& level) {
  Integer* gx = level.ghostX;
  Integer* dx = level.ghostDx;
  Integer& gy = level.ghost2Y;
  Integer& dy = level.ghost2Dy;

  if (++level.ghostCalls == kGhostCallsPerSpeed) {
    dx[1] = ToInteger(std::floor(static_cast<double>(RandomFraction()) * 3) - 1);
    level.ghostCalls = 0;
  }

  // Ghost 2 probes the row above and below, the column left and right of where it was drawn; each test
  // turns it on its own, so solid points on both sides cancel.
  if (Solid(gx[2], gy - 1) || Solid(gx[2] + 19, gy - 1)) dy = static_cast<Integer>(-dy);
  if (Solid(gx[2], gy + 20) || Solid(gx[2] + 19, gy + 20)) dy = static_cast<Integer>(-dy);
  if (Solid(gx[2] - 1, gy) || Solid(gx[2] - 1, gy + 19)) dx[2] = static_cast<Integer>(-dx[2]);
  if (Solid(gx[2] + 20, gy) || Solid(gx[2] + 20, gy + 19)) dx[2] = static_cast<Integer>(-dx[2]);

  if (gx[1] < kGhost1LeftTurn || gx[1] > kGhost1RightTurn) dx[1] = static_cast<Integer>(-dx[1]);

  gx[1] = static_cast<Integer>(gx[1] + dx[1]);
  // Cancelled turns at an edge would carry ghost 2 a pixel past it; the edge holds it instead, so it
  // stays on the screen until the point on its other side is gone and its probes turn it back.
  gx[2] = std::clamp(static_cast<Integer>(gx[2] + dx[2]), Integer{0}, kLastGhostColumn);
  gy = std::clamp(static_cast<Integer>(gy + dy), Integer{0}, kLastGhostRow);

  if (GhostTouches(gx[1], kGhost1Row, kGhost1Reach, level.player)) PlayGhostDeath(level);
  if (GhostTouches(gx[2], gy, kGhost2Reach, level.player)) PlayGhostDeath(level);
}

void Level7Main() {
  static Level7 level;
  level.soundFlag = SettingsHandshake("q7");
  SetGraphicsMode();
  level.n = CalibrateSpeed(level.player, level.playerImages, kPlayerWidth, kPlayerHeight, 5, 10);
  ClearScreen();
  LoadImageFile("2quimbo.spr", level.playerImages, level.playerImages.Slot(1));
  LoadImageFile("ghosts.spr", level.ghostImages, level.ghostImages.Slot(1));
  level.n = Level7RepeatCount(level.n);
  RunCommand("mxvshow bkg5 /k /g /q");
  level.player.x = 20;
  level.player.y = 1;
  level.player.facing = kFacingRight;
  level.player.image = 1;
  level.ghostX[1] = 50;
  level.ghostX[2] = 50;
  level.ghostDx[1] = 1;
  level.ghostDx[2] = 1;
  level.ghost2Y = 170;
  level.ghost2Dy = -1;

  for (;;) {
    CheckEscape(level.key);
    level.key = ReadKey();
    WalkPlayer(level.player);
    TestGround(level.player, level.key);
    if (level.player.y > kFallLine) PlayFallDeath(level.player, kPlayerWidth, kPlayerHeight, level.soundFlag);
    const Figure ghosts[] = {
        {&level.ghostImages, level.ghostImages.Slot(kGhost1Image), level.ghostX[1], kGhost1Row},
        {&level.ghostImages, level.ghostImages.Slot(kGhost2Image), level.ghostX[2], level.ghost2Y},
    };
    DrawFigures(level.player, level.playerImages, level.n, ghosts);
    TestHeadroom(level.player);
    GhostStep(level);
    if (ReachedTheCorner(level.player)) {
      PlayDigitised(level.soundFlag, "vplay yuppee /q");
      HandOverTo("q8.con");
    }
  }
}

}  // namespace quimbo
