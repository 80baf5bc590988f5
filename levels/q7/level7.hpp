// Level 7: from the ledge at the top left down to the bottom left corner, past a ghost that patrols near
// the top and one that bounces through the room at the bottom.
#pragma once

#include "common/image_table.hpp"
#include "common/numbers.hpp"
#include "common/player.hpp"
#include "common/text.hpp"

namespace quimbo {

constexpr int kGhostSize = 20;
constexpr int kGhostSlotBytes = 4 + kGhostSize * kGhostSize;  // 404

// The whole level's state; the ghosts' arrays are used from index 1, as the ghosts are numbered.
struct Level7 {
  PlayerState player;
  Text key;
  Integer n = 0;
  Text soundFlag;
  Integer ghostX[3] = {};
  Integer ghostDx[3] = {};
  Integer ghost2Y = 0;
  Integer ghost2Dy = 0;
  Integer ghostCalls = 0;
  ImageTable playerImages{kPlayerImages, kPlayerSlotBytes};
  ImageTable ghostImages{2, kGhostSlotBytes};
};

[[noreturn]] void Level7Main();

// Moves both ghosts by one game frame and ends the level when one of them touches the player.
void GhostStep(Level7& level);

// A ghost at (ghostX, ghostY) touches the player when their centres are less than `reach` columns apart
// and their top rows less than 21 rows (with the player's unrounded y).
bool GhostTouches(Integer ghostX, Integer ghostY, Integer reach, const PlayerState& player);

// This level knows two paces only: a repeat count below 3 becomes 1.
Integer Level7RepeatCount(Integer calibrated);

}  // namespace quimbo
