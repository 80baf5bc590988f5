// Level 9: from the top left down to the exit at the bottom right, past six monsters that walk to and fro
// on their ledges. Space fires a bouncing shot that kills the monsters it meets; every kill makes the
// frames slower.
#pragma once

#include "common/image_table.hpp"
#include "common/numbers.hpp"
#include "common/player.hpp"
#include "common/text.hpp"

namespace quimbo {

constexpr int kMonsters = 6;
constexpr int kMonsterImages = 4;

struct ShotState {
  Integer flying = 0;
  Single startTime = 0;  // the clock when it was fired
  Integer x = 0;
  Single y = 0;
  Integer dir = 0;  // +1 right, -1 left, one column per frame
  Single v = 0;     // rows per frame, downwards positive
  Integer prevX = 0;
  Single prevY = 0;
};

struct MonsterState {
  Integer image = 1;  // 1, 2 walking right; 3, 4 walking left
  Integer x = 0;      // the monster covers x .. x + 9, y .. y + 19
  Integer y = 0;
  Integer dir = 1;
  Integer alive = 1;
  Integer animCount = 0;
};

struct Level9 {
  PlayerState player;
  Text key;
  Integer n = 0;
  Text soundFlag;
  ShotState shot;
  MonsterState monsters[kMonsters];  // monster m is monsters[m - 1]
  ImageTable playerImages{kPlayerImages, kPlayerSlotBytes};
  ImageTable monsterImages{kMonsterImages, kPlayerSlotBytes};
};

[[noreturn]] void Level9Main();

// The start values of the figure, the six monsters and the shot.
void StartLevel9(Level9& level);

// Shows the firing image, starts the shot beside the figure and plays the firing sweep.
void FireShot(Level9& level);

// One frame of the flying shot: bounce, gravity, move, lifetime, then every monster it hits dies.
void MoveShot(Level9& level);

// Monster m (1 to 6) dies: its sound, its box cleared; the shot ends and the frames slow down.
void KillMonster(Level9& level, Integer m);

// The frame repeat count after a kill: n times 1.3, rounded down.
Integer GrownRepeatCount(Integer n);

// One frame of monster m: animation, turning at solid points, falling, a step, and the contact test.
void MoveMonster(Level9& level, Integer m);

// The end by a monster: its sound, then the game-over program.
[[noreturn]] void PlayMonsterDeath(const Level9& level);

}  // namespace quimbo
