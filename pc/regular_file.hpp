// Reading a file named from outside: only a regular file, opened without blocking (a FIFO of that name cannot
// hold the reader up), and never more of it than its use can hold.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace vpc {

struct RegularFile {
  std::string bytes;   // at most the limit
  bool whole = false;  // false when the file was longer than the limit
};

// The first `limit` bytes of the regular file at `path`; nothing when it cannot be opened or is no regular file.
std::optional<RegularFile> ReadRegularFile(const std::string& path, std::size_t limit);

}  // namespace vpc
