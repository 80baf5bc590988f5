// One program's connection to the virtual PC of its game session.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "machine.hpp"

namespace vpc {

// Maps the session's virtual PC, creating the session when this program is its first. `runAs` is the name
// the program was run as (its argv[0]; only the file name counts, not the directory it was found in);
// `module` is the module name of a game program and empty for any other.
// Records the start in the journal and the key script, and ends the program at once when the PC is off.
Machine& StartProgram(std::string_view runAs, std::string_view module);

// Maps the session's virtual PC for the monitor, which is no program of the session: nothing is recorded.
Machine& JoinAsMonitor();

namespace detail {
extern Machine* machine;
}  // namespace detail

// The machine mapped by StartProgram or JoinAsMonitor. Inline: every platform operation asks for it.
inline Machine& Pc() { return *detail::machine; }
bool Headless();
bool HasWindow();
const std::string& RunName();  // the file name the program was run as
const std::string& ModuleName();

// The name a program's end snapshot and report use: its module name, or for any other program its file name.
std::string ProgramLabel();

// Ends this program because the PC was switched off: the speaker falls silent, nothing else is done. The
// exit code is 0, or 3 when the monitor was lost.
[[noreturn]] void PowerOffExit();

// Checked by every platform operation: ends the program when the PC has been switched off.
inline void CheckPower() {
  if (Pc().session.powerOff.load(std::memory_order_relaxed)) PowerOffExit();
}

// Switches the PC off: the running program ends at its next platform operation; a key wait ends at once.
void PowerOff();

// Marks `name` as the program that runs now, e.g. again after an outside command has ended.
void SetRunning(std::string_view name);

// Writes the end snapshot (when snapshots are on) and records the program's end with its exit code.
void RecordEnd(int exitCode);

// How an exec or a child process finds the session: the file descriptor of its shared memory.
constexpr const char* kSessionVariable = "VPC_FD";

}  // namespace vpc
