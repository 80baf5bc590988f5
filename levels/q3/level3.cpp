#include "level3.hpp"

#include "common/platform.hpp"
#include "common/player.hpp"

namespace quimbo {
namespace {

constexpr int kSize = 40;                      // the figure is 40 x 40
constexpr int kSlotBytes = 4 + kSize * kSize;  // 1604
constexpr int kSlots = 4;
constexpr int kDrawsPerPass = 1;
constexpr int kDivisor = 20;
constexpr Integer kStartX = 1;
constexpr Single kStartY = 120;
constexpr Integer kRight = 0;  // facing; slot 1 + facing stands, 3 + facing rises
constexpr Integer kLeft = 1;
constexpr Single kGravity = 0.02f;
constexpr Single kTopSpeed = 1;
constexpr Single kJumpSpeed = -1;
constexpr Single kFallLine = 159;  // below it the figure has fallen out
constexpr Integer kExitX = 279;    // right of it the figure leaves the screen ...
constexpr Single kHighExit = 20;   // ... and wins when its top is above this row
constexpr Single kTopRow = 1;

struct Level3 {
  Integer x = 0;
  Single y = 0;
  Single v = 0;
  Integer facing = kRight;
  Text key;
  Integer n = 0;
  Text soundFlag;
  ImageTable images{kSlots, kSlotBytes};
};

bool Free(double x, double y) { return ReadPixel(x, y) == 0; }

// Single-precision arithmetic: worked out wider, rounded when stored.
Single Sum(Single a, double b) { return static_cast<Single>(static_cast<double>(a) + b); }

void StartStage(Level3& level) {
  level.x = kStartX;
  level.y = kStartY;
}

// Only the bottom row is probed at the sides, so a figure walks through anything above its feet.
void WalkFigure(Level3& level) {
  Integer s = ReadShiftKeys();
  const double feet = static_cast<double>(level.y) + kSize - 1;
  if ((s & 2) != 0 && level.x > 0) {
    if (Free(level.x - 1, feet)) --level.x;
    level.facing = kLeft;
  }
  if ((s & 1) != 0) {
    level.facing = kRight;
    if (Free(level.x + kSize, feet)) ++level.x;
  }
}

void TestFeet(Level3& level) {
  const double below = static_cast<double>(level.y) + kSize;
  if (Free(level.x, below) && Free(level.x + kSize - 1, below)) {
    // The test comes before the addition, so the speed stops at the first value not below 1.
    if (level.v < kTopSpeed) level.v = Sum(level.v, kGravity);
  } else if (level.key == "\r") {
    level.v = kJumpSpeed;
    // The jump takes the figure's bottom row away, so that it does not stand on its own last picture.
    const double bottom = static_cast<double>(level.y) + kSize - 1;
    DrawLine(level.x, bottom, level.x + kSize - 1, bottom, 0);
  } else {
    level.v = 0;
  }
}

[[noreturn]] void FallOut(const Level3& level) {
  PlayerState box;
  box.x = level.x;
  box.y = level.y;
  PlayFallDeath(box, kSize, kSize, level.soundFlag);
}

// A rising figure passes through whatever is above it; only the top of the screen holds it.
void MoveFigure(Level3& level) {
  level.y = Sum(level.y, level.v);
  if (level.y < kTopRow) level.y = kTopRow;
}

void DrawFigure(const Level3& level) {
  const Integer slot = static_cast<Integer>((level.v < 0 ? 3 : 1) + level.facing);
  for (Integer i = 0; i < level.n; ++i) DrawImage(level.x, level.y, level.images, level.images.Slot(slot));
}

}  // namespace

void Level3Main() {
  static Level3 level;
  LoadImageFile("1quimbo1.spr", level.images, level.images.Slot(2));
  LoadImageFile("1quimbo2.spr", level.images, level.images.Slot(3));
  LoadImageFile("1quimbo3.spr", level.images, level.images.Slot(4));
  SetGraphicsMode();
  PlayerState calibration;  // the black image creeps down from row 0 in a figure of its own
  level.n = CalibrateSpeed(calibration, level.images, kSize, kSize, kDrawsPerPass, kDivisor);
  ClearScreen();
  LoadImageFile("1quimbo0.spr", level.images, level.images.Slot(1));
  level.soundFlag = SettingsHandshake("q3");
  RunCommand("mxvshow bkg0 /k /q /g");
  StartStage(level);

  for (;;) {
    CheckEscape(level.key);
    level.key = ReadKey();
    WalkFigure(level);
    TestFeet(level);
    if (level.y > kFallLine) FallOut(level);
    if (level.x > kExitX) {
      if (level.y < kHighExit) HandOverTo("q4.con");
      ClearScreen();
      RunCommand("mxvshow bkg1 /q /g /k");
      StartStage(level);
      continue;
    }
    MoveFigure(level);
    DrawFigure(level);
  }
}

}  // namespace quimbo
