/*
 * Clears inherited VPC settings before forcing headless mode, so the caller's environment cannot
 * steer the session a test starts.
 */
#include "headless_pc.hpp"

#include <cstdlib>

#include "pc/session.hpp"

namespace pcxview::testing {

vpc::Machine& StartHeadlessPc() {
  for (const char* name : {"VPC_FD", "VPC_KEYS", "VPC_JOURNAL", "VPC_SNAPSHOTS", "VPC_TIME", "VPC_LIMIT"}) {
    unsetenv(name);
  }
  setenv("VPC_HEADLESS", "1", 1);
  return vpc::StartProgram("viewer_test", "");
}

}  // namespace pcxview::testing
