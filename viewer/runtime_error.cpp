#include "runtime_error.hpp"

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>

namespace pcxview {
namespace {

// The offset in the program image, split into a segment and an offset of 16 bits each.
std::string CodeAddress(const void* site) {
  Dl_info info{};
  auto where = reinterpret_cast<std::uintptr_t>(site);
  if (dladdr(site, &info) != 0 && info.dli_fbase != nullptr) where -= reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", static_cast<unsigned>(where >> 16 & 0xFFFF),
                static_cast<unsigned>(where & 0xFFFF));
  return text;
}

}  // namespace

__attribute__((noinline)) void RaiseRuntimeError(int number) {
  throw RuntimeError{number, CodeAddress(__builtin_return_address(0))};
}

std::string ReportLine(const RuntimeError& error) {
  char text[64];
  std::snprintf(text, sizeof text, "Runtime error %03d at %s.\r\n", error.number, error.address.c_str());
  return text;
}

}  // namespace pcxview
