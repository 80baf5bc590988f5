// Test support: a fresh headless virtual PC for this process, and a directory of its own per test.
#pragma once

#include <string>

#include "pc/machine.hpp"

namespace pcxview::testing {

// Starts a new headless session with this process as the program "viewer_test" in it.
vpc::Machine& StartHeadlessPc();

// A new empty directory that the process works in from now on.
std::string FreshDirectory(const std::string& name);

void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace pcxview::testing
