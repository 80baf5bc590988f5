/*
 * Starts the program as Q3, then enters a level that never returns.
 */
#include "common/program.hpp"
#include "level3.hpp"

int main(int argc, char** argv) {
  quimbo::StartGameProgram(argc, argv, "Q3");
  quimbo::Level3Main();
}
