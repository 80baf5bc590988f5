// Files that a stand-in reads or writes. Every name comes from a command line or a settings file, so only
// bare names in the current directory are used, found without regard to letter case as DOS finds them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace outside {

// `name` with `extension` (e.g. ".pcx") appended, unless it already ends in it, letter case aside.
std::string WithExtension(std::string_view name, std::string_view extension);

struct FileBytes {
  enum class Status { Read, Missing, TooLarge, Unreadable } status = Status::Missing;
  std::string entry;                // the directory entry that was found
  std::vector<std::uint8_t> bytes;  // the whole file, when it was read
};

// Reads the regular file that the bare `name` (vpc::IsBareName) names, letter case aside, whole, when it holds at most
// `limit` bytes.
FileBytes ReadWhole(std::string_view name, std::size_t limit);

// Replaces the file `entry` of the current directory by `bytes` in one step (a new file renamed over it),
// so that a failed write never leaves it half written. False when that fails.
bool ReplaceFile(const std::string& entry, std::string_view bytes);

}  // namespace outside
