/*
 * Runs the level as a frame loop that ends only by handing over to another program. Each frame
 * reads a key, tests the saw against the figure, moves both and draws them, all on one shared
 * state. The contact test comes before the moves, so it judges the positions the previous frame
 * left.
 */
#include "level8.hpp"

#include <cstdlib>

#include "common/platform.hpp"
#include "common/player.hpp"

namespace quimbo {
namespace {

constexpr int kSawSize = 20;
constexpr int kSawSlotBytes = 4 + kSawSize * kSawSize;  // 404
constexpr Integer kSawRow = 31;                         // the saw covers rows 31 to 50
constexpr Integer kSawStartColumn = 37;
constexpr Integer kSawLeftTurn = 36;    // turns when left of this ...
constexpr Integer kSawRightTurn = 203;  // ... or right of this, before it moves

struct Level8 {
  PlayerState player;
  Text key;
  Integer n = 0;
  Text soundFlag;
  Integer sawColumn = 0;
  Integer sawStep = 0;
  Integer sawImage = 0;
  Integer sawCounter = 0;
  ImageTable playerImages{kPlayerImages, kPlayerSlotBytes};
  ImageTable sawImages{2, kSawSlotBytes};
};

[[noreturn]] void PlaySawDeath(const Level8& level) {
  if (!PlayDigitised(level.soundFlag, "vplay crack /q")) {
    // The second tone falls as f rises, from 150 at f = 1000 to 50 at f = 2000; f / 10 drops the
    // remainder, so 1005 also gives 150.
    for (Integer f = 1000; f <= 2000; f += 5) {
      PlayTone(f, 0.035f);
      PlayTone(static_cast<Integer>(250 - f / 10), 0.03f);
    }
  }
  HandOverTo("ende.con");
}

void CycleSawImage(Level8& level) {
  ++level.sawCounter;
  if (level.sawCounter == 5) level.sawImage = 1;
  if (level.sawCounter == 10) {
    level.sawImage = 2;
    // Restarting at 1 makes later cycles nine frames long: image 2 for four, image 1 for five.
    level.sawCounter = 1;
  }
}

void MoveSaw(Level8& level) {
  // Testing before the step lets the saw pass each limit by one: from 203 it reaches 204, then
  // turns; at the left it reaches 35.
  if (level.sawColumn < kSawLeftTurn || level.sawColumn > kSawRightTurn) level.sawStep = -level.sawStep;
  level.sawColumn += level.sawStep;
}

}  // namespace

bool SawTouches(Integer sawColumn, const PlayerState& player) {
  return std::abs(sawColumn - player.x + 5) < 11 && player.y < 51;
}

void Level8Main() {
  static Level8 level;
  level.soundFlag = SettingsHandshake("q8");
  SetGraphicsMode();
  level.n = CalibrateSpeed(level.player, level.playerImages, kPlayerWidth, kPlayerHeight, 3, 10);
  ClearScreen();
  LoadImageFile("2quimbo.spr", level.playerImages, level.playerImages.Slot(1));
  LoadImageFile("saws.spr", level.sawImages, level.sawImages.Slot(1));
  RunCommand("mxvshow bkg6 /k /g /q");
  level.player.x = 305;
  level.player.y = 150;
  level.player.facing = kFacingLeft;
  level.player.image = 4;
  level.sawImage = 1;
  level.sawColumn = kSawStartColumn;
  level.sawStep = 1;

  for (;;) {
    // Sees the key read in the previous frame, so that frame is still drawn after Escape.
    CheckEscape(level.key);
    level.key = ReadKey();
    if (SawTouches(level.sawColumn, level.player)) PlaySawDeath(level);
    CycleSawImage(level);
    MoveSaw(level);
    WalkPlayer(level.player);
    TestGround(level.player, level.key);
    const Figure saw{&level.sawImages, level.sawImages.Slot(level.sawImage), level.sawColumn, kSawRow};
    DrawFigures(level.player, level.playerImages, level.n, {&saw, 1});
    TestHeadroom(level.player);
    if (level.player.y > 175 && level.player.x > 309) HandOverTo("q9.con");
  }
}

}  // namespace quimbo
