#include "level9.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/platform.hpp"

namespace quimbo {
namespace {

constexpr Integer kSpace = 32;
constexpr Integer kShotColour = 10;
constexpr Single kShotGravity = 0.01f;
constexpr Single kShotDamping = 0.99f;
constexpr Single kShotLifetime = 3;
constexpr Single kGrowth = 1.3f;            // widened as stored: 1.2999999523162842
constexpr Integer kRightmostMonster = 310;  // a monster's image must lie wholly on the screen
constexpr Integer kExitColumn = 309;        // the exit is right of this column ...
constexpr Single kExitRow = 150;            // ... and below this row
constexpr Single kFallLine = 179;

// Single-precision arithmetic: worked out wider, rounded when stored.
Single Stored(double value) { return static_cast<Single>(value); }

bool Solid(double x, double y) { return ReadPixel(x, y) != 0; }

MonsterState& Monster(Level9& level, Integer m) { return level.monsters[m - 1]; }

}  // namespace

void StartLevel9(Level9& level) {
  level.player = {.x = 20, .y = 4, .v = 0, .facing = kFacingRight, .image = 1, .walkCount = 0};
  for (Integer m = 1; m <= kMonsters; ++m) {
    bool upper = m <= 3;  // monsters 1 to 3 walk right along the upper ledges, 4 to 6 left along the lower
    Monster(level, m) = {.image = 1,
                         .x = static_cast<Integer>(upper ? 90 * m - 80 : 30 * m + 20),
                         .y = static_cast<Integer>(upper ? 50 : 95),
                         .dir = static_cast<Integer>(upper ? 1 : -1),
                         .alive = 1,
                         .animCount = 0};
  }
  level.shot = {};
}

void FireShot(Level9& level) {
  const PlayerState& player = level.player;
  bool right = player.facing == kFacingRight;
  DrawImage(player.x, player.y, level.playerImages, level.playerImages.Slot(right ? 3 : 6));
  ShotState& shot = level.shot;
  shot.startTime = ClockSeconds();
  shot.dir = right ? 1 : -1;
  shot.x = static_cast<Integer>(right ? player.x + 10 : player.x - 1);
  shot.y = Stored(static_cast<double>(player.y) + 5);
  shot.v = 0;
  shot.flying = 1;
  for (Integer f = 1000; f <= 2000; f += 100) PlayTone(f, 0.1f);
  DrawImage(player.x, player.y, level.playerImages, level.playerImages.Slot(player.image));
}

void MoveShot(Level9& level) {
  ShotState& shot = level.shot;
  double y = shot.y;
  if (Solid(shot.x - 1, y) || Solid(shot.x + 1, y)) shot.dir = static_cast<Integer>(-shot.dir);
  if (Solid(shot.x, y - 1) || Solid(shot.x, y + 1)) shot.v = -shot.v;
  if (!Solid(shot.x, y + 1)) shot.v = Stored(static_cast<double>(shot.v) + kShotGravity);
  shot.v = Stored(static_cast<double>(shot.v) * kShotDamping);
  shot.prevX = shot.x;
  shot.prevY = shot.y;
  shot.x = static_cast<Integer>(shot.x + shot.dir);
  shot.y = Stored(static_cast<double>(shot.y) + shot.v);
  SetPixel(shot.x, shot.y, kShotColour);
  SetPixel(shot.prevX, shot.prevY, 0);
  if (static_cast<double>(ClockSeconds()) - shot.startTime > kShotLifetime) {
    shot.flying = 0;
    SetPixel(shot.x, shot.y, 0);
  }
  // Every monster at the shot's place dies, so one shot can kill several in one frame. The box leaves out
  // the rightmost column and the rows above and below the monster.
  for (Integer m = 1; m <= kMonsters; ++m) {
    const MonsterState& monster = Monster(level, m);
    if (monster.alive == 1 && std::abs(monster.x - shot.x + 4) < 5 &&
        std::abs(monster.y + 9 - static_cast<double>(shot.y)) < 10) {
      KillMonster(level, m);
    }
  }
}

void KillMonster(Level9& level, Integer m) {
  for (Integer f = 200; f >= 50; f -= 10) {
    PlayTone(f, 0.023f);
    PlayTone(static_cast<Integer>(50 * f), 0.023f);
  }
  MonsterState& monster = Monster(level, m);
  FillBox(monster.x, monster.y, monster.x + 9, monster.y + 19, 0);
  monster.alive = 0;
  level.shot.flying = 0;
  SetPixel(level.shot.x, level.shot.y, 0);
  level.n = GrownRepeatCount(level.n);
}

Integer GrownRepeatCount(Integer n) { return ToInteger(std::floor(static_cast<double>(n) * kGrowth)); }

void MoveMonster(Level9& level, Integer m) {
  MonsterState& monster = Monster(level, m);
  ++monster.animCount;
  if (monster.animCount == 4) monster.image = monster.dir == -1 ? 4 : 2;
  if (monster.animCount == 8) {
    monster.image = monster.dir == -1 ? 3 : 1;
    monster.animCount = 0;
  }
  // Later probes override earlier ones: with solid points on both sides the monster turns left.
  if (Solid(monster.x - 1, monster.y)) monster.dir = 1;
  if (Solid(monster.x - 1, monster.y + 19)) monster.dir = 1;
  if (Solid(monster.x + 10, monster.y)) monster.dir = -1;
  if (Solid(monster.x + 10, monster.y + 19)) monster.dir = -1;
  if (!Solid(monster.x, monster.y + 20) && !Solid(monster.x + 9, monster.y + 20)) ++monster.y;
  // Boxed in at the left edge, the step left would take the image off the screen: the monster waits
  // there, turned left, until its right side is free again.
  monster.x = std::clamp(static_cast<Integer>(monster.x + monster.dir), Integer{0}, kRightmostMonster);
  const PlayerState& player = level.player;
  if (std::abs(player.x - monster.x) < 5 && std::abs(static_cast<double>(player.y) - monster.y) < 16) {
    PlayMonsterDeath(level);
  }
}

void PlayMonsterDeath(const Level9& level) {
  if (!PlayDigitised(level.soundFlag, "vplay ohno /q")) {
    for (Integer f = 200; f >= 50; --f) PlayTone(f, 0.2f);
  }
  HandOverTo("ende.con");
}

void Level9Main() {
  static Level9 level;
  level.soundFlag = SettingsHandshake("q9");
  SetGraphicsMode();
  level.n = CalibrateSpeed(level.player, level.playerImages, kPlayerWidth, kPlayerHeight, 7, 10);
  ClearScreen();
  LoadImageFile("2quimbo.spr", level.playerImages, level.playerImages.Slot(1));
  LoadImageFile("2monster.spr", level.monsterImages, level.monsterImages.Slot(1));
  RunCommand("mxvshow bkg7 /k /g /q");
  StartLevel9(level);

  for (;;) {
    CheckEscape(level.key);
    level.key = ReadKey();
    if (level.key == Text(1, static_cast<char>(kSpace)) && level.shot.flying == 0) FireShot(level);
    if (level.shot.flying == 1) MoveShot(level);
    WalkPlayer(level.player);
    TestGround(level.player, level.key);
    if (level.player.y > kFallLine) PlayFallDeath(level.player, kPlayerWidth, kPlayerHeight, level.soundFlag);
    Figure others[kMonsters];
    int count = 0;
    for (const MonsterState& monster : level.monsters) {
      if (monster.alive == 1) {
        others[count++] = {&level.monsterImages, level.monsterImages.Slot(monster.image), monster.x, monster.y};
      }
    }
    DrawFigures(level.player, level.playerImages, level.n, {others, static_cast<std::size_t>(count)});
    TestHeadroom(level.player);
    for (Integer m = 1; m <= kMonsters; ++m) {
      if (Monster(level, m).alive == 1) MoveMonster(level, m);
    }
    if (level.player.x > kExitColumn && level.player.y > kExitRow) HandOverTo("q10.con");
  }
}

}  // namespace quimbo
