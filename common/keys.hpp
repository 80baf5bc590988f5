// The keyboard as the game programs read it.
#pragma once

#include "numbers.hpp"
#include "text.hpp"

namespace quimbo {

// The next key of the keyboard buffer without waiting: empty when none is waiting, one character for an
// ordinary key (Enter 13, Escape 27), two (code 0 and the scan code) for a cursor or function key.
Text ReadKey();

// The shift-state byte: bit 0 right Shift, bit 1 left Shift, bit 2 Ctrl, bit 3 Alt, bits 4-7 lock states.
Integer ReadShiftKeys();

// Prints the prompt, reads a typed line ended by Enter and returns it as a number; asks again after
// "Redo from start" (and "Overflow" first, for a number outside 16 bits) until it gets one.
Integer PromptNumber(const Text& prompt);

}  // namespace quimbo
