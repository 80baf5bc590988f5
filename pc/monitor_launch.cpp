#include "monitor_launch.hpp"

#include <cstdio>
#include <cstdlib>

namespace vpc {

void LaunchMonitor(Machine&) {
  std::fprintf(stderr, "There is no window yet: run the game headless with VPC_HEADLESS=1.\n");
  std::exit(2);
}

}  // namespace vpc
