// Level 8: find the way from the ledge at the right down to the bottom right corner while a saw runs to
// and fro near the top of the screen.
#pragma once

#include "common/player.hpp"

namespace quimbo {

// The saw touches the figure when their centres are less than 11 columns apart and the figure's top is
// above the row below the saw; values as the previous frame left them.
bool SawTouches(Integer sawColumn, const PlayerState& player);

[[noreturn]] void Level8Main();

}  // namespace quimbo
