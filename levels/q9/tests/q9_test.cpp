// Level 9 played headless: key scripts in, journal and snapshots out.
#include <gtest/gtest.h>

#include "support/session_run.hpp"

namespace quimbo::testing {
namespace {}  // namespace
}  // namespace quimbo::testing
