// Level 9's rules on a fresh headless screen.
#include <gtest/gtest.h>

namespace quimbo::testing {
namespace {}  // namespace
}  // namespace quimbo::testing
