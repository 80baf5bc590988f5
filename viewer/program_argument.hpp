// The viewer's command line: the command tail as DOS hands it over, and its first word.
#pragma once

#include <string>
#include <string_view>

namespace pcxview {

// The arguments after the program's name, joined by single blanks.
std::string CommandTail(int argc, char** argv);

// The first word of `commandTail`, letters unchanged; words are separated by any character of code 0 to 32.
std::string ProgramArgument(std::string_view commandTail);

}  // namespace pcxview
