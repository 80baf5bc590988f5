// The 10 x 20 player figure of the levels q7, q8 and q9: walking with the Shift keys, jumping with Enter,
// gravity and head room, all read off the screen. Each level owns one PlayerState, one key and one n and
// calls these steps from its game frame in a fixed order:
//   CheckEscape, key = ReadKey, the level's first steps, WalkPlayer, TestGround, (fall line),
//   DrawFigures, TestHeadroom, the level's last steps, the level's exit test.
#pragma once

#include <span>

#include "image_table.hpp"
#include "numbers.hpp"
#include "text.hpp"

namespace quimbo {

constexpr int kPlayerWidth = 10;
constexpr int kPlayerHeight = 20;
constexpr int kPlayerSlotBytes = 4 + kPlayerWidth * kPlayerHeight;  // 204
constexpr int kPlayerImages = 6;

constexpr Integer kFacingRight = 1;
constexpr Integer kFacingLeft = 2;

struct PlayerState {
  Integer x = 0;       // left column; the figure covers x .. x + 9
  Single y = 0;        // top row, drawn and probed at the nearest pixel
  Single v = 0;        // vertical speed in pixels per game frame, negative upwards
  Integer facing = 0;  // kFacingRight or kFacingLeft
  Integer image = 0;   // player image 1 to 6
  Integer walkCount = 0;
};

// One of the level's other figures, drawn after the player in each of the n drawings.
struct Figure {
  const ImageTable* table;
  long position;
  Integer x;
  Integer y;
};

// Measures how many calibration passes fit into 0.2 s of the clock: each pass moves the black image in
// slot 1 of `images` down 0.1 row (in the figure's own y) and draws it drawsPerPass times. Returns the
// frame repeat count, count / divisor rounded, at least 1.
Integer CalibrateSpeed(PlayerState& player, ImageTable& images, int width, int height, int drawsPerPass, int divisor);

// The frame repeat count for a number of calibration passes: passes / divisor rounded, at least 1.
Integer FrameRepeatCount(long passes, int divisor);

// Hands over to the game-over program when the key of the previous frame was Escape.
void CheckEscape(const Text& key);

// One pixel left while left Shift is held, one right while right Shift is held, where the side is free.
void WalkPlayer(PlayerState& player);

// Gravity while both feet are free; otherwise standing, where Enter starts a jump.
void TestGround(PlayerState& player, const Text& key);

// Draws the player and then `others`, n times over; then ends the walk count's cycle at 8.
void DrawFigures(PlayerState& player, const ImageTable& images, Integer n, std::span<const Figure> others);

// The vertical move, or a bounce down with a tone when something is right above the head.
void TestHeadroom(PlayerState& player);

// Wipes the figure's box, plays the fall sound (or two tone sweeps) and hands over to the game-over program.
[[noreturn]] void PlayFallDeath(const PlayerState& player, int width, int height, const Text& soundFlag);

}  // namespace quimbo
