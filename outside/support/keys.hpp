// The keyboard as the set-up dialogue and the read-me read it.
#pragma once

#include <cstdint>
#include <optional>

namespace outside {

constexpr std::uint8_t kEscape = 27;

// Waits for the next key and takes it: the character in the low byte (0 for a cursor or function key), the
// scan code in the high byte. Every look at the buffer counts as a ReadKey call for the key script and costs
// what one costs; between looks the program sleeps until a key can have come.
std::uint16_t WaitForKey();

// Waits for a key until the session time `deadlineNs`: the key, taken, or nothing when none came by then.
// Its looks at the buffer are not counted as ReadKey calls.
std::optional<std::uint16_t> WaitForKeyUntil(std::uint64_t deadlineNs);

}  // namespace outside
