/*
 * Reads and replaces files through POSIX descriptors, with transfer loops that count the bytes
 * moved in `done`, repeat a call broken off by a signal and stop at other results of 0 or less.
 */
#include "regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace vpc {

std::optional<RegularFile> ReadRegularFile(const std::string& path, std::size_t limit) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  // fstat asks the open descriptor, not the path, so the file checked is the file read even if the
  // path is renamed meanwhile.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return std::nullopt;
  }
  RegularFile file;
  auto size = static_cast<std::size_t>(info.st_size);
  // With a limit of 100, a file of 250 bytes gives 100 bytes and whole = false; exactly 100 bytes
  // still count as whole.
  file.whole = size <= limit;
  file.bytes.resize(std::min(size, limit));
  std::size_t done = 0;
  while (done < file.bytes.size()) {
    ssize_t got = read(fd, file.bytes.data() + done, file.bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  close(fd);
  // A file that shrank while it was read is taken as it was found to end.
  file.bytes.resize(done);
  return file;
}

bool ReplaceRegularFile(const std::string& path, std::string_view bytes) {
  std::string temporary = path + "." + std::to_string(getpid()) + ".new";
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) {
    unlink(temporary.c_str());  // left by a program of the same number that was killed
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  }
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    done += static_cast<std::size_t>(put);
  }
  bool whole = done == bytes.size();
  // close can report a write failure that write did not, so it counts before the rename gives up
  // the old file.
  if (close(fd) != 0) whole = false;
  if (!whole || std::rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace vpc
