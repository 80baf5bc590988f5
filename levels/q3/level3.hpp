// Level 3: a 40 x 40 figure crosses screen after screen of a cave; the way out is high up at the right.
#pragma once

namespace quimbo {

[[noreturn]] void Level3Main();

}  // namespace quimbo
