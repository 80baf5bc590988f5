#include "level2.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "actors.hpp"
#include "common/platform.hpp"

namespace quimbo {
namespace {

constexpr Integer kTree = 1;
constexpr Integer kBirdImages[] = {2, 3, 4};
constexpr const char* kEscape = "\x1B";

// The shot and the drop are drawn pixel by pixel at the top-left corner and grabbed from there. Their
// blank bottom row (shot) and top row (drop) wipe the row each leaves as it moves.
constexpr int kShotSize = 5;
constexpr Integer kShot[kShotSize][kShotSize] = {
    {0, 8, 2, 8, 0}, {8, 2, 10, 2, 8}, {2, 10, 14, 10, 2}, {8, 2, 10, 2, 8}, {0, 0, 0, 0, 0}};
constexpr int kDropWidth = 3, kDropHeight = 5;
constexpr Integer kDrop[kDropHeight][kDropWidth] = {{0, 0, 0}, {0, 8, 0}, {8, 7, 8}, {7, 15, 7}, {8, 7, 8}};

constexpr Single kCalibrationTime = 1;
constexpr std::int32_t kCalibrationSteps = 200;

constexpr Integer kGroundTop = 190, kGroundBottom = 199;
constexpr Integer kGroundShade = 221;  // minus the row: the grey ramp, white at the top
constexpr Integer kStartColumn = 100;
constexpr Integer kTreeColumns[] = {0, 280};

constexpr Single kHitToneDuration = 0.05f;
constexpr Integer kPhase2Frames = 700;  // the win needs more than these
constexpr const char* kHit = "ja";

constexpr Integer kLossTextColour = 12;
constexpr Integer kLossRow = 10, kLossColumn = 17;

template <int Rows, int Columns>
void MakeImage(const Integer (&pixels)[Rows][Columns], ImageTable& store) {
  for (int row = 0; row < Rows; ++row) {
    for (int column = 0; column < Columns; ++column) {
      if (pixels[row][column] != 0) SetPixel(column, row, pixels[row][column]);
    }
  }
  GrabImage(0, 0, Columns - 1, Rows - 1, store, 0);
  ClearScreen();
}

// How many passes of 200 counting steps and two draws of the black image fit into one second.
std::int32_t CalibrateDelay(const Level2& level) {
  std::int32_t count = 0;
  double t0 = ClockSeconds();
  for (;;) {
    if (SecondsSince(t0) >= kCalibrationTime) return count;
    RunCountingLoop(kCalibrationSteps);
    DrawImage(0, 0, level.playerImages, level.playerImages.Slot(kStanding));
    DrawImage(0, 0, level.playerImages, level.playerImages.Slot(kStanding));
    ++count;
  }
}

void CheckEscape(const Level2& level, const char* gameOver) {
  if (level.key == kEscape) HandOverTo(gameOver);
}

// The robot hit box: the shot's centre within 9 pixels of the robot's centre, both ways.
bool ShotHitsRobot(const Level2& level) {
  return std::abs(level.rx + 19 - (level.sx + 2)) < 10 &&
         std::abs(std::floor(static_cast<double>(level.ry) + 19) - (level.sy + 2)) < 10;
}

// The bird hit box is wider: 17 columns either side of its centre, 9 rows up and down.
bool ShotHitsBird(const Level2& level) {
  return std::abs(std::floor(static_cast<double>(level.bx) + 19) - (level.sx + 2)) < 18 &&
         std::abs(level.by + 19 - (level.sy + 2)) < 10;
}

void PlayRobotHit() {
  for (Integer f = 300; f <= 1000; f += 10) PlayTone(f, kHitToneDuration);
}

void PlayBirdHit() {
  for (Integer f = 3000; f >= 2500; f -= 50) PlayTone(f, kHitToneDuration);
}

}  // namespace

void FrameDelay(const Level2& level) { RunCountingLoop(level.count); }

void LoseLevel(const Level2& level) {
  DrawImage(level.px, kPlayerRow, level.playerImages, level.playerImages.Slot(kLost));
  SetTextColour(kLossTextColour);
  PrintAt(kLossRow, kLossColumn, "Tja...");
  PlayDigitised(level.soundFlag, "vplay 1lachen /q");
  WaitForKey();
  HandOverTo("ende.con");
}

void Level2Main() {
  static Level2 level;
  LoadImageFile("kquimbo1.spr", level.playerImages, level.playerImages.Slot(kFiring));
  LoadImageFile("kquimbo2.spr", level.playerImages, level.playerImages.Slot(kLoading));
  LoadImageFile("kquimbo3.spr", level.playerImages, level.playerImages.Slot(kLost));
  LoadImageFile("bbaum.spr", level.opponentImages, level.opponentImages.Slot(kTree));
  level.soundFlag = SettingsHandshake("q2");
  SetGraphicsMode();
  ClearScreen();
  MakeImage(kShot, level.shotImage);
  MakeImage(kDrop, level.dropImage);
  GrabImage(0, 0, 39, 39, level.playerImages, level.playerImages.Slot(kStanding));  // black: just cleared
  level.count = CalibrateDelay(level);
  ClearScreen();
  for (Integer r = kGroundTop; r <= kGroundBottom; ++r) DrawLine(0, r, 319, r, kGroundShade - r);
  level.px = kStartColumn;
  for (Integer x : kTreeColumns) DrawImage(x, kPlayerRow, level.opponentImages, level.opponentImages.Slot(kTree));
  LoadImageFile("kquimbo0.spr", level.playerImages, level.playerImages.Slot(kStanding));
  LoadImageFile("robot.spr", level.opponentImages, level.opponentImages.Slot(kRobot));
  LoadImageFile("vogel0.spr", level.opponentImages, level.opponentImages.Slot(kBirdImages[0]));
  LoadImageFile("vogel1.spr", level.opponentImages, level.opponentImages.Slot(kBirdImages[1]));
  LoadImageFile("vogel2.spr", level.opponentImages, level.opponentImages.Slot(kBirdImages[2]));
  level.present = 1;

  // Phase 1: the robot.
  for (;;) {
    CheckEscape(level, "ende.con");
    if (level.shotFlying == 1 && ShotHitsRobot(level)) {
      PlayRobotHit();
      level.tick = 1999;  // the robot's next step is its last
    }
    PlayerStep(level);
    RobotStep(level);
    if (level.present == 0) break;
    FrameDelay(level);
  }

  level.tick = 0;
  level.present = 1;
  level.shotFlying = 0;

  // Phase 2: the bird.
  for (;;) {
    CheckEscape(level, "Ende.con");
    // Only "more than 700" matters, so the count stops at the largest 16-bit number.
    if (level.passes < std::numeric_limits<Integer>::max()) ++level.passes;
    if (level.shotFlying == 1 && ShotHitsBird(level)) {
      level.hit = kHit;
      PlayBirdHit();
      level.tick = 3999;  // the drop starts falling from the second frame after the last hit
    }
    if (level.tick > 4000) DropStep(level);
    if (level.passes > 1 && level.bx < 1) {
      level.present = 0;
      FillBox(level.bx, level.by, static_cast<double>(level.bx) + 39, level.by + 39, 0);
    }
    PlayerStep(level);
    if (level.present == 1) BirdStep(level);
    if (level.present == 0 && level.passes > kPhase2Frames && level.hit == kHit) HandOverTo("q3.con");
    FrameDelay(level);
  }
}

}  // namespace quimbo
