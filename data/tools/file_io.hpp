// Whole-file reading and writing for the data tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datatools {

using Bytes = std::vector<std::uint8_t>;

// The bytes of a file; throws std::runtime_error naming the file when it cannot be read.
Bytes ReadFile(const std::string& path);
std::string ReadTextFile(const std::string& path);

// Writes through a temporary file and renames it, so a failed tool never leaves a half-written
// output that the build would take as up to date.
void WriteFile(const std::string& path, const Bytes& bytes);
void WriteTextFile(const std::string& path, const std::string& text);

}  // namespace datatools
