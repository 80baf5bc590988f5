/*
 * Looks up, reads and replaces files by bare names in the current directory. ReadWhole reports its
 * result through the status, which starts as Missing and changes once an entry is found.
 */
#include "support/files.hpp"

#include <strings.h>

#include "pc/file_names.hpp"
#include "pc/regular_file.hpp"

namespace outside {

std::string WithExtension(std::string_view name, std::string_view extension) {
  std::string result(name);
  // The length is compared first, so that the pointer below cannot start before the name.
  bool ends = name.size() >= extension.size() &&
              strncasecmp(name.data() + name.size() - extension.size(), extension.data(), extension.size()) == 0;
  if (!ends) result += extension;
  return result;
}

FileBytes ReadWhole(std::string_view name, std::size_t limit) {
  FileBytes file;
  if (!vpc::IsBareName(name)) return file;
  std::optional<std::string> entry = vpc::FindInCurrentDirectory(name);
  if (!entry) return file;
  // Set before reading, so a TooLarge or Unreadable result still carries the name as the directory
  // spells it.
  file.entry = *entry;
  std::optional<vpc::RegularFile> read = vpc::ReadRegularFile(*entry, limit);
  if (!read) {
    file.status = FileBytes::Status::Unreadable;
  } else if (!read->whole) {
    file.status = FileBytes::Status::TooLarge;
  } else {
    file.bytes.assign(read->bytes.begin(), read->bytes.end());
    file.status = FileBytes::Status::Read;
  }
  return file;
}

bool ReplaceFile(const std::string& entry, std::string_view bytes) {
  return vpc::IsBareName(entry) && vpc::ReplaceRegularFile(entry, bytes);
}

}  // namespace outside
