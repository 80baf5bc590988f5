/*
 * Checks names for staying in the current directory and looks them up there by reading the
 * directory entry by entry.
 */
#include "file_names.hpp"

#include <dirent.h>
#include <strings.h>

namespace vpc {

bool IsBareName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    // Without the cast, bytes from 128 up would be negative where char is signed and count as
    // control characters.
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32) return false;
  }
  return true;
}

std::optional<std::string> FindEntry(const std::string& directory, std::string_view name) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return std::nullopt;
  std::string wanted(name);
  std::optional<std::string> found;
  while (dirent* entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, wanted.c_str()) != 0) continue;
    found = entry->d_name;
    // A match in another case is kept while the scan goes on, since an exact one may follow.
    if (wanted == entry->d_name) break;
  }
  closedir(dir);
  return found;
}

std::optional<std::string> FindInCurrentDirectory(std::string_view name) { return FindEntry(".", name); }

std::string BaseName(std::string_view path) {
  if (auto slash = path.find_last_of('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
  return std::string(path);
}

}  // namespace vpc
