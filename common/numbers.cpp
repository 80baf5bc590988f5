/*
 * Narrows results to 16 bits or stops the program; fractions round before the range test.
 */
#include "numbers.hpp"

#include "state.hpp"

namespace quimbo {

Integer ToInteger(double value) {
  double rounded = RoundHalfEven(value);
  // Written negated so that NaN, which fails both comparisons, also overflows.
  if (!(rounded >= -32768 && rounded <= 32767)) QUIMBO_FAIL("Overflow");
  return static_cast<Integer>(rounded);
}

Integer ToInteger(long value) {
  if (value < -32768 || value > 32767) QUIMBO_FAIL("Overflow");
  return static_cast<Integer>(value);
}

}  // namespace quimbo
