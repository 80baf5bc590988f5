// Level 1: a drawn scene with a funnel hanging in the air and a monster below it. Knock the funnel
// down from close by and the way to the right is free; walk under it and it goes off.
#pragma once

namespace quimbo {

[[noreturn]] void Level1Main();

}  // namespace quimbo
