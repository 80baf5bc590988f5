/*
 * Advances the figures by one step per call, all on the one Level2 the game loop passes in.
 * PlayerStep turns keys into walking, loading and firing, and moves a flying shot through
 * ShotStep. RobotStep and BirdStep count in the same tick and set their start values when it
 * reaches 1, so it must be 0 before either begins. DropStep starts from the bird's position and
 * can end the program through LoseLevel. The screen is state too: the robot bounces on pixels it
 * reads.
 */
#include "actors.hpp"

#include <cmath>
#include <cstdlib>

#include "common/platform.hpp"

namespace quimbo {
namespace {

// Single-precision arithmetic: worked out wider, rounded when stored.
Single Sum(Single a, double b) { return static_cast<Single>(static_cast<double>(a) + b); }

constexpr Integer kRailCycle = 10;
constexpr Integer kRailLeft = 10, kRailRight = 309;
struct RailRow {
  Integer row, colour;
};
// Upper rail rows 121 and 122, lower rail rows 129 and 130: light on the outside, dark on the inside.
constexpr RailRow kRailRows[] = {{130, 7}, {129, 8}, {121, 7}, {122, 8}};

constexpr const char* kEnter = "\r";
constexpr const char* kSpace = " ";
constexpr Integer kMostAmmo = 5;
constexpr Single kToneDuration = 0.5f;
constexpr int kDelaysAfterAction = 5;
constexpr Integer kLeftmost = 38, kRightmost = 244;
constexpr Integer kLeftTreeEnd = 45, kRightTreeStart = 234;  // loading works left of or right of these

constexpr Integer kRobotSteps = 2000;
constexpr Integer kRobotStartColumn = 120;
constexpr Integer kRobotRightTurn = 280;
constexpr Single kRobotGravity = 0.02f;
constexpr Single kRobotTopSpeed = 1.4f;
constexpr Single kRobotBounce = -1.4f;
constexpr Integer kBounceFrequency = 300;
constexpr Single kBounceDuration = 0.04f;

constexpr Single kBirdStartColumn = 280;
constexpr Integer kBirdRow = 20;
constexpr Single kBirdStartSpeed = 0.1f;
constexpr Single kBirdSpeedUp = 0.005f;
constexpr Single kBirdSlowDown = 0.01f;  // in the window of steps 91 to 179
constexpr Single kBirdTopSpeed = 0.5f;
constexpr Integer kFirstWingImage = 2;

constexpr Single kDropPush = 0.5f;  // the bird speeds away while its drop falls
constexpr Integer kLanded = 3000;
constexpr Integer kDropLandingRow = 160;

// Loading counts up before its tone and firing counts down after it, so a shot repeats the tone of
// its loading: 140 for the second.
Integer Tone(Integer ammo) { return static_cast<Integer>(50 * ammo + 40); }

void HoldAfterAction(const Level2& level) {
  for (int i = 0; i < kDelaysAfterAction; ++i) FrameDelay(level);
}

// Four calls in ten redraw one row each, so what a figure wiped from a rail is back within ten
// calls.
void DrawRails(Level2& level) {
  if (++level.rail > kRailCycle) level.rail = 1;
  if (level.rail <= 4) {
    const RailRow& r = kRailRows[level.rail - 1];
    DrawLine(kRailLeft, r.row, kRailRight, r.row, r.colour);
  }
}

}  // namespace

void PlayerStep(Level2& level) {
  level.key = ReadKey();
  DrawRails(level);
  if (level.shotFlying == 0 && level.key == kEnter && level.ammo > 0) {
    DrawImage(level.px, kPlayerRow, level.playerImages, level.playerImages.Slot(kFiring));
    PlayTone(Tone(level.ammo), kToneDuration);
    HoldAfterAction(level);
    level.shotFlying = 1;
    level.sx = static_cast<Integer>(level.px + 19);
    // One row low, because ShotStep runs in this same call and first draws the shot at row 150.
    level.sy = kPlayerRow + 1;
    --level.ammo;
  }
  if (level.shotFlying == 1) ShotStep(level);
  Integer s = ReadShiftKeys();
  if ((s & 1) != 0 && level.px < kRightmost) ++level.px;
  if ((s & 2) != 0 && level.px > kLeftmost) --level.px;
  // Tested after the walk: columns 38 to 44 and 235 to 244 allow loading.
  bool atTree = level.px < kLeftTreeEnd || level.px > kRightTreeStart;
  if (atTree && level.key == kSpace && level.ammo < kMostAmmo) {
    DrawImage(level.px, kPlayerRow, level.playerImages, level.playerImages.Slot(kLoading));
    ++level.ammo;
    PlayTone(Tone(level.ammo), kToneDuration);
    HoldAfterAction(level);
  }
  DrawImage(level.px, kPlayerRow, level.playerImages, level.playerImages.Slot(kStanding));
}

void ShotStep(Level2& level) {
  --level.sy;
  DrawImage(level.sx, level.sy, level.shotImage, 0);
  if (level.sy == 0) {
    FillBox(level.sx, 0, level.sx + 4, 4, 0);
    level.shotFlying = 0;
  }
}

void RobotStep(Level2& level) {
  ++level.tick;
  if (level.tick == 1) {
    level.rx = kRobotStartColumn;
    level.ry = 0;
    level.rdx = -1;
    level.rvy = 0;
  }
  // Equality is enough here, as rx starts between the turns and moves one column a step.
  if (level.rx == 0) level.rdx = 1;
  if (level.rx == kRobotRightTurn) level.rdx = -1;
  level.rx = static_cast<Integer>(level.rx + level.rdx);
  level.ry = Sum(level.ry, level.rvy);
  // Just below the bottom centre: the robot's own last image while it rises, what it lands on as it falls.
  Integer p = ReadPixel(level.rx + 19, static_cast<double>(level.ry) + 40);
  if (level.rvy < kRobotTopSpeed && p == 0) level.rvy = Sum(level.rvy, kRobotGravity);
  // The speed test keeps the rising robot from bouncing off its own image.
  if (p != 0 && level.rvy > 0) {
    level.rvy = kRobotBounce;
    PlayTone(kBounceFrequency, kBounceDuration);
  }
  if (level.tick == kRobotSteps) {
    FillBox(level.rx, level.ry, level.rx + 39, static_cast<double>(level.ry) + 39, 0);
    level.present = 0;
  }
  if (level.present == 1 && level.ry > 0) {
    DrawImage(level.rx, level.ry, level.opponentImages, level.opponentImages.Slot(kRobot));
  }
}

void BirdStep(Level2& level) {
  ++level.tick;
  if (level.tick == 1) {
    level.bx = kBirdStartColumn;
    level.by = kBirdRow;
    level.bv = kBirdStartSpeed;
    level.frame = kFirstWingImage;
  }
  ++level.wing;
  // From step 20 on, each image stands for ten steps in the round 3, 4, 3, 2.
  if (level.wing == 10) level.frame = 2;
  if (level.wing == 20) level.frame = 3;
  if (level.wing == 30) level.frame = 4;
  if (level.wing == 40) {
    level.frame = 3;
    level.wing = 0;
  }
  level.bx = Sum(level.bx, -static_cast<double>(level.bv));
  level.bv = Sum(level.bv, kBirdSpeedUp);
  // The net loss is 0.005 a step, from 0.5 down to 0.055 after step 179. The cap has to follow, or
  // step 91 would give 0.49 instead of 0.495. A hit sets tick to 3999, past this window.
  if (level.tick > 90 && level.tick < 180) level.bv = Sum(level.bv, -static_cast<double>(kBirdSlowDown));
  if (level.bv > kBirdTopSpeed) level.bv = kBirdTopSpeed;
  if (level.present == 1) {
    DrawImage(level.bx, level.by, level.opponentImages, level.opponentImages.Slot(level.frame));
  }
}

bool DropMeetsPlayer(Integer dropX, Integer dropY, Integer px) {
  // With px at 100, dropX from 110 to 126 meets: the centres are at most 8 columns apart.
  return dropY > 152 && dropY < kDropLandingRow && std::abs(px + 19 - (dropX + 1)) < 9;
}

void DropStep(Level2& level) {
  level.bx = Sum(level.bx, -static_cast<double>(kDropPush));
  ++level.dropCount;
  // Only the first call takes the place under the bird. From row 54, the drop lands on the 106th
  // call.
  if (level.dropCount == 1) {
    level.dropX = static_cast<Integer>(std::floor(level.bx) + 24);
    level.dropY = static_cast<Integer>(level.by + 34);
  }
  ++level.dropY;
  if (DropMeetsPlayer(level.dropX, level.dropY, level.px)) LoseLevel(level);
  if (level.dropY == kDropLandingRow) {
    // The count goes on from here, so later calls neither restart nor draw the drop, but still
    // push the bird.
    level.dropCount = kLanded;
    FillBox(level.dropX, kDropLandingRow, level.dropX + 2, kDropLandingRow + 4, 0);
  }
  if (level.dropCount < kLanded) DrawImage(level.dropX, level.dropY, level.dropImage, 0);
}

}  // namespace quimbo
