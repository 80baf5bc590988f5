// Test support: a fresh headless virtual PC for this process, and a directory of its own per test.
#pragma once

#include <string>

#include "pc/machine.hpp"
#include "support/test_files.hpp"

namespace pcxview::testing {

// Starts a new headless session with this process as the program "viewer_test" in it.
vpc::Machine& StartHeadlessPc();

using quimbo::testing::FreshDirectory;
using quimbo::testing::WriteFile;

}  // namespace pcxview::testing
