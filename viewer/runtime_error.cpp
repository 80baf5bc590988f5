/*
 * Throws numbered errors with the caller's code address and formats them for output.
 */
#include "runtime_error.hpp"

#include <cstdint>
#include <cstdio>

#include "pc/code_address.hpp"

namespace pcxview {
// Must not be inlined: the return address would then belong to an outer caller.
__attribute__((noinline)) void RaiseRuntimeError(int number) {
  throw RuntimeError{number, vpc::CodeAddress(__builtin_return_address(0))};
}

std::string ReportLine(const RuntimeError& error) {
  char text[64];
  std::snprintf(text, sizeof text, "Runtime error %03d at %s.\r\n", error.number, error.address.c_str());
  return text;
}

}  // namespace pcxview
