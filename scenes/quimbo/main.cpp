/*
 * Sets up the program as QUIMBO, then runs the launcher.
 */
#include "common/program.hpp"
#include "launcher.hpp"

int main(int argc, char** argv) {
  quimbo::StartGameProgram(argc, argv, "QUIMBO");
  // Never returns, so no exit code follows.
  quimbo::LauncherMain();
}
