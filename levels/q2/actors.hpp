// What moves in level 2, one step per game frame each: the player, the shot, the robot, the bird and the
// drop the hit bird lets fall.
#pragma once

#include "level2.hpp"

namespace quimbo {

// Player and shot images of the player table; the opponent table's slot 1 holds the robot once play runs.
constexpr Integer kStanding = 1, kFiring = 2, kLoading = 3, kLost = 4;
constexpr Integer kRobot = 1;
constexpr Integer kPlayerRow = 150;

// Reads the key, redraws one rail row, fires or loads, walks and draws the figure.
void PlayerStep(Level2& level);
// The shot climbs one row; at the top it is wiped out.
void ShotStep(Level2& level);
// The robot runs to and fro, falls and bounces on whatever is solid below it; it leaves at step 2000.
void RobotStep(Level2& level);
// The bird flies to the left, slowing down on its way and speeding up again, and beats its wings.
void BirdStep(Level2& level);
// The drop falls one row; meeting the player loses the level.
void DropStep(Level2& level);

// The drop, top-left at (dropX, dropY), meets the player standing at px.
bool DropMeetsPlayer(Integer dropX, Integer dropY, Integer px);

}  // namespace quimbo
