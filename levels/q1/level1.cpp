#include "level1.hpp"

#include <string>

#include "common/platform.hpp"

namespace quimbo {
namespace {

// Every image of the level is 40 x 40.
constexpr int kImageSize = 40;
constexpr int kSlotBytes = 4 + kImageSize * kImageSize;  // 1604
constexpr int kPlayerImages = 12;

// The figure keeps its rows: the upper half from row 104, the lower half from row 144, and the ground
// begins below it at row 184.
constexpr Integer kUpperRow = 104;
constexpr Integer kLowerRow = 144;

// Image offsets: facing right uses images 0 to 5, facing left 6 to 11.
constexpr Integer kFacingRight = 0;
constexpr Integer kFacingLeft = 6;
constexpr Integer kStanding = 0;      // upper half, standing and walking
constexpr Integer kLegsTogether = 1;  // lower half, standing
constexpr Integer kStride = 2;        // lower half, first and third walking step
constexpr Integer kMidStride = 3;     // lower half, second walking step
constexpr Integer kSwingBack = 4;     // upper half, the action's first and last picture
constexpr Integer kSwing = 5;         // upper half, the action's middle picture

constexpr Integer kFunnelColumn = 205;
constexpr Integer kFunnelHangingRow = 104;
constexpr Integer kFunnelDroppedRow = 140;
constexpr Integer kMonsterColumn = 250;
constexpr Integer kMonsterStandingRow = 144;
constexpr Integer kMonsterRaisedRow = 140;

constexpr Integer kDeathColumn = 165;  // from 166 on the figure's right column reaches the funnel's
constexpr Integer kReachColumn = 150;  // the action reaches the funnel from 151 on
constexpr Integer kExitColumn = 270;

constexpr Integer kFirstRampRegister = 192;  // registers 192 to 255: blue 0 to 63
constexpr Integer kGroundTop = 184;
constexpr Integer kSkyRows = 64;

const Text kEnter = "\r";
const Text kEscape = "\x1b";
constexpr Integer kRightShift = 1;
constexpr Integer kLeftShift = 2;

struct Level1 {
  Integer x = 0;
  Integer facing = kFacingRight;
  Integer armed = 0;
  Text key;
  Integer shiftState = 0;
  Text soundFlag;
  ImageTable playerImages{kPlayerImages, kSlotBytes};
  ImageTable funnel{1, kSlotBytes};
  ImageTable monster{1, kSlotBytes};
  ImageTable explosion{1, kSlotBytes};
};

Level1 level;

// Player image n (0 to 11) lies in slot n + 1.
void DrawPlayerImage(Integer image, Integer row) {
  DrawImage(level.x, row, level.playerImages, level.playerImages.Slot(image + 1));
}

void LoadSprites() {
  for (Integer n = 0; n < kPlayerImages; ++n) {
    LoadImageFile("quimbo" + std::to_string(n) + ".spr", level.playerImages, level.playerImages.Slot(n + 1));
  }
  LoadImageFile("trichter.spr", level.funnel, level.funnel.Slot(1));
  LoadImageFile("monster.spr", level.monster, level.monster.Slot(1));
  LoadImageFile("expl.spr", level.explosion, level.explosion.Slot(1));
}

// The level's pace: n twenty-fifths of a second on the clock, across midnight too.
void Pause(Integer n) { WaitSeconds(static_cast<Single>(n) / 25); }

[[noreturn]] void StartNextLevel() { HandOverTo("q2.con"); }

void ShowExplosion(Integer x, Integer y) {
  DrawImage(x, y, level.explosion, level.explosion.Slot(1));
  for (Integer f = 500; f >= 100; f -= 10) {
    PlayTone(f, 0.04f);
    PlayTone(200, 0.05f);
  }
  FillBox(x, y, x + kImageSize - 1, y + kImageSize - 1, 0);
}

[[noreturn]] void ShowDeath() {
  ShowExplosion(kFunnelColumn, kFunnelHangingRow);
  ShowExplosion(level.x, kUpperRow);
  ShowExplosion(level.x, kLowerRow);
  WaitForKey();
  HandOverTo("Ende.con");
}

struct WalkingStep {
  Integer bound;  // right: x below it; left: x above it
  Integer move;
  Integer legs;
};
constexpr WalkingStep kRightSteps[] = {{279, 2, kStride}, {277, 4, kMidStride}, {278, 3, kStride}};
constexpr WalkingStep kLeftSteps[] = {{1, 2, kStride}, {3, 4, kMidStride}, {2, 3, kStride}};

// Three steps; the figure is redrawn after each, also where the bound held it back. Nothing clears the
// strip a step leaves: the images keep their outer columns empty.
void Walk(Integer facing) {
  level.facing = facing;
  const WalkingStep* steps = facing == kFacingRight ? kRightSteps : kLeftSteps;
  for (int i = 0; i < 3; ++i) {
    const WalkingStep& step = steps[i];
    if (facing == kFacingRight && level.x < step.bound) level.x += step.move;
    if (facing == kFacingLeft && level.x > step.bound) level.x -= step.move;
    DrawPlayerImage(facing + step.legs, kLowerRow);
    DrawPlayerImage(facing + kStanding, kUpperRow);
    if (i < 2) Pause(1);
  }
}

void Stand() {
  Pause(1);
  DrawPlayerImage(level.facing + kLegsTogether, kLowerRow);
  DrawPlayerImage(level.facing + kStanding, kUpperRow);
}

void DropFunnel() {
  level.armed = 0;
  for (Integer r = kFunnelHangingRow; r <= kFunnelDroppedRow; ++r) {
    DrawImage(kFunnelColumn, r, level.funnel, level.funnel.Slot(1));
    // 36 columns, not 40: the funnel's outer columns are empty.
    DrawLine(kFunnelColumn, r - 1, kFunnelColumn + 35, r - 1, 0);
    PlayTone(5000, 0.05f);
    Pause(1);
  }
  Pause(10);
  for (int i = 0; i < 2; ++i) {
    PlayTone(8000, 0.1f);
    Pause(8);
  }
  Pause(6);
}

void RaiseMonster() {
  FillBox(kMonsterColumn, kMonsterStandingRow + 20, kMonsterColumn + kImageSize - 1, kGroundTop - 1, 0);
  DrawImage(kMonsterColumn, kMonsterRaisedRow, level.monster, level.monster.Slot(1));
  PlayTone(600, 1);
  Pause(2);
  PlayTone(600, 1);
  Pause(6);
  PlayTone(900, 2);
  PlayTone(700, 2);
  Pause(10);
  PlayTone(600, 0.5f);
  PlayTone(1200, 2);
  Pause(4);
  PlayTone(600, 0.5f);
  PlayTone(1200, 2);
  Pause(8);
  ShowExplosion(kMonsterColumn, kMonsterRaisedRow);
  ShowExplosion(kFunnelColumn, kFunnelDroppedRow);
}

void Act() {
  for (int i = 0; i < 2; ++i) {
    PlayTone(8000, 0.1f);
    DrawPlayerImage(level.facing + kSwingBack, kUpperRow);
    Pause(2);
    DrawPlayerImage(level.facing + kSwing, kUpperRow);
    Pause(4);
    DrawPlayerImage(level.facing + kSwingBack, kUpperRow);
    Pause(2);
  }
  DrawPlayerImage(level.facing + kStanding, kUpperRow);
  Pause(2);
  if (level.x > kReachColumn && level.armed == 1 && level.facing == kFacingRight) {
    DropFunnel();
    RaiseMonster();
  }
}

void DrawScene() {
  for (Integer i = kFirstRampRegister; i <= 255; ++i)
    SetPaletteColour(i, static_cast<Long>(i - kFirstRampRegister) * 65536);
  // The grey ramp of the default palette: white at the ground's top row, black at the bottom.
  for (Integer row = 199; row >= kGroundTop; --row) DrawLine(0, row, 319, row, 215 - row);
  DrawPlayerImage(kFacingRight + kStanding, kUpperRow);
  DrawPlayerImage(kFacingRight + kLegsTogether, kLowerRow);
  DrawImage(kFunnelColumn, kFunnelHangingRow, level.funnel, level.funnel.Slot(1));
  DrawImage(kMonsterColumn, kMonsterStandingRow, level.monster, level.monster.Slot(1));
  // Bright blue at the top, fading to black at row 63.
  for (Integer row = 0; row < kSkyRows; ++row) DrawLine(0, row, 319, row, 255 - row);
}

}  // namespace

void Level1Main() {
  level.soundFlag = SettingsHandshake("q1");
  LoadSprites();
  SetGraphicsMode();
  DrawScene();
  level.armed = 1;

  for (;;) {
    if (level.key == kEscape) HandOverTo("Ende.con");
    level.key = ReadKey();
    if (level.x > kExitColumn) StartNextLevel();
    if (level.x > kDeathColumn && level.armed == 1) ShowDeath();
    if (level.key == kEnter) Act();
    level.shiftState = ReadShiftKeys();
    if (level.shiftState & kRightShift) {
      Walk(kFacingRight);
    } else {
      Stand();
    }
    if (level.shiftState & kLeftShift) {
      Walk(kFacingLeft);
    } else {
      Stand();
    }
  }
}

}  // namespace quimbo
