// The keyboard script of headless runs (VPC_KEYS): events that put keys into the buffer, hold or release
// shift keys, take snapshots or switch the PC off, each when its condition holds, in file order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vpc {

struct ScriptEvent {
  enum class When { Time, ReadKeyCall, ProgramStarted } when;
  std::uint64_t timeNs = 0;       // t=SECONDS
  std::uint32_t readKeyCall = 0;  // f=N
  std::string program;            // p=NAME
  enum class Action { Key, Type, Down, Up, Snap, Quit } action;
  std::vector<std::uint16_t> keys;  // key, type
  std::uint8_t shiftBits = 0;       // down, up
  std::string argument;             // snap: the picture's name
  int line = 0;
};

// Parses a script; a line that cannot be read throws std::runtime_error naming its line.
std::vector<ScriptEvent> ParseScript(const std::string& text);

namespace detail {
extern bool scripted;  // whether this program has a key script whose events may be due
}  // namespace detail

// Lets every event happen whose turn it is and whose condition holds now.
void RunDueEvents();

// Counts a ReadKey call of the running program, just before it looks at the key buffer, and lets the
// events happen that wait for it.
void NoteReadKeyCall();

// The session time of the next event when it waits for a time, for sleeping polls to stop at.
std::uint64_t NextScriptTimeNs();

// Loads VPC_KEYS for this program (every program of a session reads the same file).
void LoadScript();

}  // namespace vpc
