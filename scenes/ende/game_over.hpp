// The game-over program: the picture with its menu, then continue, new game, set-up or quit.
#pragma once

namespace quimbo {

// Never returns: every menu choice but the set-up ends the program or hands over to a level.
[[noreturn]] void GameOverMain();

}  // namespace quimbo
