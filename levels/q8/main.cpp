/*
 * Starts the program as Q8 and enters the level, which never returns.
 */
#include "common/program.hpp"
#include "level8.hpp"

int main(int argc, char** argv) {
  quimbo::StartGameProgram(argc, argv, "Q8");
  quimbo::Level8Main();
}
