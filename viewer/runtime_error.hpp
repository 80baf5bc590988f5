// The viewer's failure: the error number and the code address of the step that failed, reported as
// "Runtime error NNN at SSSS:OOOO." on standard output.
#pragma once

#include <string>

namespace pcxview {

constexpr int kNoMemory = 203;

struct RuntimeError {
  int number;
  std::string address;  // SSSS:OOOO
};

// Ends the step that calls it with `number`; the address is that of the call, so it names the step.
[[noreturn]] void RaiseRuntimeError(int number);

// The report line, CR LF included.
std::string ReportLine(const RuntimeError& error);

}  // namespace pcxview
