// What the platform layer keeps for one run of one program. Internal to the platform operations.
#pragma once

#include <cstdint>
#include <string>

#include "pc/clock.hpp"
#include "pc/machine.hpp"
#include "pc/session.hpp"
#include "text.hpp"

namespace quimbo::detail {

struct ProgramState {
  vpc::Mode startupMode = vpc::Mode::StartupText;  // the mode found at the start
  vpc::Mode layerMode = vpc::Mode::StartupText;    // the mode this program last set itself
  int cursorRow = 1;                               // text cursor, from 1
  int cursorColumn = 1;
  std::uint8_t textColour = 15;
  std::uint32_t random = 327680;
  Text commandLine;
  bool ending = false;  // set once the program is on its way out, so a failure there cannot recurse
};

inline ProgramState state;
inline ProgramState& State() { return state; }
inline vpc::Machine& Pc() { return vpc::Pc(); }

// Which operation ran last, so that a poll repeated with nothing in between may sleep.
// A clock read twice in a row gave the same reading or the next; from the third read in a row on, the
// program is polling and can see nothing new before the next tick.
enum class LastOperation { Other, Clock, ClockAgain, EmptyReadKey };
inline LastOperation last = LastOperation::Other;
inline LastOperation& Last() { return last; }

// The start of every platform operation: its cost on the virtual clock, and the end of any polling run.
inline void Operate(std::uint64_t cost) {
  last = LastOperation::Other;
  vpc::Charge(cost);
}

// Grid of the layer's mode: 40 x 25 cells of 8 x 8 pixels in graphics, 80 x 25 cells in the text modes.
int GridColumns();

// Writes text at the cursor as a terminal does: wrapping at the right edge, scrolling at the bottom.
void Teletype(const Text& text);
void TeletypeNewLine();

// Returns the display to the start-up mode when the program changed it.
void RestoreStartupMode();

// The stop of every failing operation; `site` is the return address of the failing call.
[[noreturn]] void Fail(std::string_view message, const void* site);

}  // namespace quimbo::detail

// Inside a platform operation: stops the program with `message`, naming the operation's caller.
#define QUIMBO_FAIL(message) ::quimbo::detail::Fail((message), __builtin_return_address(0))
