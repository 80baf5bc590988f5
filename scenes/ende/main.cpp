/*
 * Starts up under the name ENDE, then stays in the menu.
 */
#include "common/platform.hpp"
#include "game_over.hpp"

int main(int argc, char** argv) {
  quimbo::StartGameProgram(argc, argv, "ENDE");
  quimbo::GameOverMain();
}
