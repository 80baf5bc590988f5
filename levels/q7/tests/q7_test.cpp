// Level 7 played headless: key scripts in, journal and snapshots out.
#include <gtest/gtest.h>

#include "support/session_run.hpp"

namespace quimbo::testing {
namespace {

TEST(Level7, Placeholder) { SUCCEED(); }

}  // namespace
}  // namespace quimbo::testing
