// vpc-monitor GAME-PID REPLY-FD: the window of a game session, started by its first program.
#include <cstdio>
#include <cstdlib>

#include "monitor.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "vpc-monitor: the game programs start it for their session; it is not run by hand\n");
    return 2;
  }
  return monitor::Run(static_cast<pid_t>(std::atoi(argv[1])), std::atoi(argv[2]));
}
