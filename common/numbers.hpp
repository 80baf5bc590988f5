// The number rules of the game programs: whole numbers are 16-bit, every conversion of a number with a
// fraction to a whole number rounds to the nearest with halves to even, and single-precision values are
// computed in double precision and rounded to single only when they are stored.
#pragma once

#include <cmath>
#include <cstdint>

namespace quimbo {

using Integer = std::int16_t;  // a whole number of the programs
using Single = float;          // single precision, as stored
using Long = std::int32_t;     // palette colour values

// Nearest whole value, halves to even: 10.5 gives 10, 11.5 gives 12, -0.5 gives 0.
// (The programs never change the floating-point rounding mode, so nearbyint rounds to nearest-even.)
inline double RoundHalfEven(double value) { return std::nearbyint(value); }

// A number with a fraction stored into a whole-number variable; fails with "Overflow" outside 16 bits.
Integer ToInteger(double value);

// A whole-number result stored into a 16-bit variable; fails with "Overflow" outside 16 bits.
Integer ToInteger(long value);

}  // namespace quimbo
