/*
 * Checks rounding of halves to the even neighbour and the 16-bit limits of the conversion to whole
 * numbers.
 */
#include "common/numbers.hpp"

#include <gtest/gtest.h>

#include "support/fresh_pc.hpp"

namespace quimbo {
namespace {

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
  struct Case {
    double value;
    double want;
  };
  for (Case c : {Case{10.5, 10}, {11.5, 12}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {0.5000001, 1}, {179.5, 180}}) {
    EXPECT_EQ(RoundHalfEven(c.value), c.want) << c.value;
  }
}

using NumbersTest = testing::PcTest;

TEST_F(NumbersTest, WholeNumbersAreSixteenBit) {
  // The range is checked after rounding: 32767.4 becomes 32767 and fits, while 32767.5 goes to the
  // even 32768 and overflows.
  EXPECT_EQ(ToInteger(32767.4), 32767);
  EXPECT_EQ(ToInteger(-32768L), -32768);
  EXPECT_EXIT(ToInteger(32767.5), ::testing::ExitedWithCode(0), testing::ReportPattern("Overflow"));
  EXPECT_EXIT(ToInteger(40000L), ::testing::ExitedWithCode(0), testing::ReportPattern("Overflow"));
}

}  // namespace
}  // namespace quimbo
