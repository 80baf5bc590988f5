// Starting, ending and handing over: the life of one game program on the virtual PC.
#pragma once

#include "text.hpp"

namespace quimbo {

// Connects the program to its session's virtual PC; `module` is the name its failure reports give
// ("Q8", "QUIMBO"). Call first of all, with main's arguments.
void StartGameProgram(int argc, char** argv, std::string_view module);

// The command line the program was started with, without the program name: blanks before it skipped,
// the letters a to z in upper case, everything else as it was.
Text CommandLine();

// Runs a command line through the command interpreter and waits for it; its exit status is not looked at.
void RunCommand(const Text& commandLine);

// Runs the named program file in place of this program; never returns.
[[noreturn]] void HandOverTo(const Text& programFile);

// Closes all files, stops the speaker, returns the display to the start-up mode and ends with exit code 0.
[[noreturn]] void EndProgram();

// Prints the failure report and ends the program.
[[noreturn]] void StopWithError(const Text& message);

}  // namespace quimbo
