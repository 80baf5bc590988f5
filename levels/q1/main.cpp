/*
 * Starts the program as Q1, then enters level 1, which never returns.
 */
#include "common/program.hpp"
#include "level1.hpp"

int main(int argc, char** argv) {
  quimbo::StartGameProgram(argc, argv, "Q1");
  quimbo::Level1Main();
}
