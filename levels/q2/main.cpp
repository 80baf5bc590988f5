/*
 * Starts the program as Q2 and enters the level, which never returns.
 */
#include "common/program.hpp"
#include "level2.hpp"

int main(int argc, char** argv) {
  quimbo::StartGameProgram(argc, argv, "Q2");
  quimbo::Level2Main();
}
