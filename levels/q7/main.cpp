/*
 * Hands the name Q7 to the common start-up, then enters the level's endless loop.
 */
#include "common/program.hpp"
#include "level7.hpp"

int main(int argc, char** argv) {
  quimbo::StartGameProgram(argc, argv, "Q7");
  quimbo::Level7Main();
}
