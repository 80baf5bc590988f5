// Level 2: shoot the bird that crosses the sky, and keep out from under what it drops. A robot bounces
// on the rails first; it does no harm and goes after a while or when a shot hits it.
#pragma once

#include <cstdint>

#include "common/image_table.hpp"
#include "common/numbers.hpp"
#include "common/text.hpp"

namespace quimbo {

constexpr int kImageBytes = 4 + 40 * 40;  // every figure of the level is 40 x 40

// The level's state, shared by the program and its actors. Robot fields serve phase 1, bird fields phase 2.
struct Level2 {
  Text key;  // the key the latest PlayerStep read
  Text soundFlag;
  std::int32_t count = 0;  // calibration passes in one second: the steps of one frame delay
  Integer px = 0;          // the player's left edge; the figure covers rows 150 to 189
  Integer ammo = 0;
  Integer shotFlying = 0;
  Integer sx = 0, sy = 0;  // the shot's top-left corner
  Integer rail = 0;        // which rail row this frame redraws, 1 to 10
  Integer tick = 0;        // steps of the robot or of the bird
  Integer present = 0;
  Integer rx = 0;
  Single ry = 0;
  Integer rdx = 0;
  Single rvy = 0;
  Single bx = 0;
  Integer by = 0;
  Single bv = 0;
  Integer wing = 0, frame = 0;
  Integer dropCount = 0, dropX = 0, dropY = 0;
  Integer passes = 0;                          // game frames of phase 2
  Text hit;                                    // "ja" once the bird has been hit
  ImageTable playerImages{4, kImageBytes};     // standing, firing, loading, loss
  ImageTable opponentImages{10, kImageBytes};  // tree, then robot; bird images 1 to 3
  ImageTable shotImage{1, 54};                 // 5 x 5
  ImageTable dropImage{1, 34};                 // 3 x 5
};

[[noreturn]] void Level2Main();

// The empty counting loop that ends a game frame.
void FrameDelay(const Level2& level);

// The drop has met the player: the loss image, "Tja...", the laugh, a key, then the game-over program.
[[noreturn]] void LoseLevel(const Level2& level);

}  // namespace quimbo
