#include "support/files.hpp"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "pc/file_names.hpp"

namespace outside {

std::string WithExtension(std::string_view name, std::string_view extension) {
  std::string result(name);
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
  file.entry = *entry;
  file.status = FileBytes::Status::Unreadable;
  // Non-blocking, so that a FIFO of that name cannot hold the caller up; regular files never block.
  int fd = open(entry->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return file;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return file;
  }
  if (static_cast<std::uint64_t>(info.st_size) > limit) {
    close(fd);
    file.status = FileBytes::Status::TooLarge;
    return file;
  }
  file.bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < file.bytes.size()) {
    ssize_t got = read(fd, file.bytes.data() + done, file.bytes.size() - done);
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  close(fd);
  // A file that shrank while it was read is taken as it was found to end.
  file.bytes.resize(done);
  file.status = FileBytes::Status::Read;
  return file;
}

bool ReplaceFile(const std::string& entry, std::string_view bytes) {
  if (!vpc::IsBareName(entry)) return false;
  std::string temporary = entry + ".new";
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  written = close(fd) == 0 && written;
  if (!written || std::rename(temporary.c_str(), entry.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace outside
