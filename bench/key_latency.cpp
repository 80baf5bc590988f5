// How long a key takes from the desktop to the game: a program that waits at the keyboard as the menus
// do and prints, for each key it reads, the CLOCK_MONOTONIC time in microseconds on standard error.
// Escape ends it. Run it from the game directory with a window and type keys into it (e.g. xdotool).
#include <cstdio>
#include <ctime>

#include "common/platform.hpp"

int main(int argc, char** argv) {
  using namespace quimbo;
  StartGameProgram(argc, argv, "LATENCY");
  SetGraphicsMode();
  for (;;) {
    Text key = ReadKey();
    if (key.empty()) continue;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "key %d at %lld\n", static_cast<unsigned char>(key[0]),
                 static_cast<long long>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000);
    if (key == "\x1B") EndProgram();
  }
}
