/*
 * Start-up under the name Q11 precedes the ending, which never returns.
 */
#include "common/platform.hpp"
#include "ending.hpp"

int main(int argc, char** argv) {
  quimbo::StartGameProgram(argc, argv, "Q11");
  quimbo::EndingMain();
}
