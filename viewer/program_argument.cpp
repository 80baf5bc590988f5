/*
 * Rebuilds a DOS-like command tail from argv and cuts out its first word. An argument holding a
 * blank is therefore split again.
 */
#include "program_argument.hpp"

namespace pcxview {
namespace {

// Without the cast, characters from 80h up would be negative where char is signed, and would
// separate words.
bool Separates(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

std::string CommandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return tail;
}

// Empty when the tail holds only separators.
std::string ProgramArgument(std::string_view commandTail) {
  std::size_t start = 0;
  while (start < commandTail.size() && Separates(commandTail[start])) ++start;
  std::size_t end = start;
  while (end < commandTail.size() && !Separates(commandTail[end])) ++end;
  return std::string(commandTail.substr(start, end - start));
}

}  // namespace pcxview
