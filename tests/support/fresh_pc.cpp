/*
 * Settles the session's environment variables before the program starts, so that none keeps a
 * value from an earlier test.
 */
#include "fresh_pc.hpp"

#include <unistd.h>

#include <cstdlib>

#include "common/program.hpp"
#include "pc/session.hpp"

namespace quimbo::testing {

vpc::Machine& FreshPc(const char* timeOfDay) {
  unsetenv("VPC_FD");
  setenv("VPC_HEADLESS", "1", 1);
  unsetenv("VPC_KEYS");
  unsetenv("VPC_JOURNAL");
  unsetenv("VPC_SNAPSHOTS");
  if (timeOfDay) {
    setenv("VPC_TIME", timeOfDay, 1);
  } else {
    unsetenv("VPC_TIME");
  }
  static char name[] = "test";
  char* argv[] = {name, nullptr};
  StartGameProgram(1, argv, "TEST");
  return vpc::Pc();
}

std::string ReportPattern(const std::string& message) {
  // The module name fills eight columns and a space follows: TEST and five blanks.
  return message + " in module TEST     at address [0-9A-F]{4}:[0-9A-F]{4}";
}

}  // namespace quimbo::testing
