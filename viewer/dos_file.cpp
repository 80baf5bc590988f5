/*
 * Carries out DOS-style file operations with POSIX calls and turns each errno into a DOS error
 * number. OpenReadOnly resolves the name part by part against the host's directories, then stores
 * the descriptor in the DosFile that seeking, reading and closing work on. The position is kept
 * beside the descriptor, so that ReadBlock can tell how much is left before it reads; whatever
 * moves the descriptor must update both.
 */
#include "dos_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <vector>

#include "pc/file_names.hpp"

namespace pcxview {
namespace {

// Several host errors share one DOS number; any error not listed becomes a general failure.
int DosError(int error) {
  switch (error) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return kAccessDenied;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return kDriveNotReady;
    default:
      return kGeneralFailure;
  }
}

// Runs of separators count as one, but the last part is kept even when empty: "a\\b//c" gives a,
// b, c and "dir/" gives dir and "". The result thus has at least one part, which ResolveName
// relies on.
std::vector<std::string> SplitParts(const std::string& name) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : name) {
    if (c == '/' || c == '\\') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);  // the last part is the file's own name, empty or not
  return parts;
}

bool IsDirectory(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// "." and ".." lead up and down the tree; any other part must have a base name before its dot.
bool IsWayMark(const std::string& part) { return part == "." || part == ".."; }
// Also false for "." and "..", so directories are tested with IsWayMark first.
bool HasBase(const std::string& part) { return !part.empty() && part[0] != '.'; }

}  // namespace

DosFile::~DosFile() {
  if (fd >= 0) close(fd);
}

// `hostPath` is written only on success. "\pics\..\a.pcx" may become "/Pics/../A.PCX", each part
// taking the spelling found on the host.
int ResolveName(const std::string& dosName, std::string& hostPath) {
  bool absolute = !dosName.empty() && (dosName[0] == '/' || dosName[0] == '\\');
  std::vector<std::string> parts = SplitParts(dosName);
  std::string path = absolute ? "/" : "";
  // A relative name starts with an empty path, which has to be searched as ".".
  auto dirOf = [&] { return path.empty() ? std::string(".") : path; };
  auto append = [&](const std::string& part) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += part;
  };
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (IsWayMark(part)) {
      append(part);
      continue;
    }
    std::optional<std::string> found = HasBase(part) ? vpc::FindEntry(dirOf(), part) : std::nullopt;
    if (!found) return kPathNotFound;
    append(*found);
    if (!IsDirectory(path)) return kPathNotFound;
  }
  const std::string& last = parts.back();
  if (!HasBase(last)) return kFileNotFound;
  // A file that is not found keeps its typed name, so it is the open that reports it missing.
  append(vpc::FindEntry(dirOf(), last).value_or(last));
  hostPath = path;
  return 0;
}

// `file` must not hold an open descriptor, as it would be overwritten unclosed. On failure `file`
// stays unchanged.
int OpenReadOnly(DosFile& file, const std::string& dosName) {
  std::string path;
  if (int error = ResolveName(dosName, path); error != 0) return error;
  // Not blocking: a pipe of that name must not hang the viewer; it is refused below anyway.
  int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return DosError(errno);
  struct stat status {};
  // The host opens directories and devices for reading too; only regular files pass, the rest give
  // error 5.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return kAccessDenied;
  }
  file.fd = fd;
  file.position = 0;
  return 0;
}

int SeekFile(DosFile& file, std::uint32_t offset) {
  if (lseek(file.fd, static_cast<off_t>(offset), SEEK_SET) < 0) return DosError(errno);
  file.position = offset;
  return 0;
}

int FileLength(const DosFile& file, std::uint32_t& length) {
  struct stat status {};
  if (fstat(file.fd, &status) != 0) return DosError(errno);
  length = static_cast<std::uint32_t>(status.st_size);
  return 0;
}

int ReadBlock(DosFile& file, std::span<std::uint8_t> buffer, std::uint32_t count) {
  struct stat status {};
  if (fstat(file.fd, &status) != 0) return DosError(errno);
  auto size = static_cast<std::uint64_t>(status.st_size);
  // A seek may go past the end; without the test the unsigned subtraction would wrap to a huge
  // rest.
  std::uint64_t left = size > file.position ? size - file.position : 0;
  // Checked before any byte is read, so the position stays put. A count wrapped round from 100 -
  // 128 is 4294967268 and is refused here.
  if (count > left || count > buffer.size()) return kReadPastEnd;
  std::size_t done = 0;
  while (done < count) {
    ssize_t got = read(file.fd, buffer.data() + done, count - done);
    // A signal interrupted the read before any data came; try again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno == EIO ? kReadFault : DosError(errno);
    if (got == 0) return kReadPastEnd;  // the file shrank since its length was taken
    done += static_cast<std::size_t>(got);
  }
  file.position += count;
  return 0;
}

int CloseFile(DosFile& file) {
  int fd = file.fd;
  // Cleared before the close, so the destructor does not close the same number again, even when
  // this close fails.
  file.fd = -1;
  return close(fd) == 0 ? 0 : DosError(errno);
}

}  // namespace pcxview
