// The launcher: the title pictures, the intro in which Quimbo greets the player, and the main menu; a
// phrase on the command line opens the hidden level selection instead.
#pragma once

namespace quimbo {

[[noreturn]] void LauncherMain();

}  // namespace quimbo
