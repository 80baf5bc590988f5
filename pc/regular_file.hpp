// Files named from outside. Reading: only a regular file, opened without blocking (a FIFO of that name cannot
// hold the reader up), and never more of it than its use can hold. Writing: the file is replaced whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vpc {

struct RegularFile {
  std::string bytes;   // at most the limit
  bool whole = false;  // false when the file was longer than the limit
};

// The first `limit` bytes of the regular file at `path`; nothing when it cannot be opened or is no regular file.
std::optional<RegularFile> ReadRegularFile(const std::string& path, std::size_t limit);

// Replaces the file at `path` by `bytes` in one step: a new file in the same directory, named after this process,
// renamed over the old one. So the file is always either the old one or the new one, whole, whoever reads it
// meanwhile and whatever stops the program; a link of that name is replaced, not the file it points to. False, and
// the old file kept, when the new one cannot be written whole.
bool ReplaceRegularFile(const std::string& path, std::string_view bytes);

}  // namespace vpc
