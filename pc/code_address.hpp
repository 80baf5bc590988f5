// Where a failing call stands in the program, as the failure reports print it.
#pragma once

#include <string>

namespace vpc {

// The offset of `site` in its program image as SSSS:OOOO, a segment and an offset of 16 bits each in
// upper-case hexadecimal: the same call site gives the same address in every run.
std::string CodeAddress(const void* site);

}  // namespace vpc
