/*
 * Turns a code address into an offset that does not depend on where its image was loaded, by
 * subtracting the base that dladdr reports.
 */
#include "code_address.hpp"

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>

namespace vpc {

std::string CodeAddress(const void* site) {
  Dl_info info{};
  auto where = reinterpret_cast<std::uintptr_t>(site);
  // Offset 0x12345 prints as 0001:2345.
  if (dladdr(site, &info) != 0 && info.dli_fbase != nullptr) where -= reinterpret_cast<std::uintptr_t>(info.dli_fbase);
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", static_cast<unsigned>(where >> 16 & 0xFFFF),
                static_cast<unsigned>(where & 0xFFFF));
  return text;
}

}  // namespace vpc
