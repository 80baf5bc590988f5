// Level 8: find the way from the ledge at the right down to the bottom right corner while a saw runs to
// and fro near the top of the screen.
#pragma once

namespace quimbo {

[[noreturn]] void Level8Main();

}  // namespace quimbo
