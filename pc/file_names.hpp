// File names as DOS treats them, on the host's directories: names given to the programs from outside (a
// command line, the settings file) stay in the current directory, and letter case does not matter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vpc {

// A name that stays in the current directory: not empty, no directory separator or drive, no "..", no
// control character.
bool IsBareName(std::string_view name);

// The entry of `directory` that `name` names, letter case aside; an exact match wins over one in another case.
std::optional<std::string> FindEntry(const std::string& directory, std::string_view name);

// The same in the current directory.
std::optional<std::string> FindInCurrentDirectory(std::string_view name);

// A program's name without the directory it was run from ("./mxvshow" is "mxvshow").
std::string BaseName(std::string_view path);

}  // namespace vpc
