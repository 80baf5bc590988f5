/*
 * Starts the program under the name Q9, then runs the level.
 */
#include "common/program.hpp"
#include "level9.hpp"

int main(int argc, char** argv) {
  quimbo::StartGameProgram(argc, argv, "Q9");
  quimbo::Level9Main();
}
