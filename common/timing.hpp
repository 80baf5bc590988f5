// The clock, the speaker and chance.
#pragma once

#include <cstdint>

#include "numbers.hpp"

namespace quimbo {

// The time of day in seconds since midnight, in hundredths, advancing once per clock tick (about 54.9 ms).
Single ClockSeconds();

// Queues a square-wave tone of `frequency` Hz (0 is a pause) for `duration` units of about 56.6 ms and
// returns while it sounds; a duration of 0 stops the speaker.
void PlayTone(Integer frequency, Single duration);

// An empty counting loop: `steps` steps of one fixed cost each, nothing done in them; none for 0 or less.
// A delay that keeps its length in proportion to a calibration counted in the same steps.
void RunCountingLoop(std::int32_t steps);

// The next number of the program's random sequence, 0 <= r < 1; every run draws the same sequence.
Single RandomFraction();

}  // namespace quimbo
