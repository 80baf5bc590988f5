#include "files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "pc/costs.hpp"
#include "pc/file_names.hpp"
#include "state.hpp"

namespace quimbo {
namespace {

constexpr std::size_t kSpriteHeader = 7;
// The most that is read of a file: all that a sprite file's header can announce, and for channel 1 far more
// than a settings or palette file holds.
constexpr std::size_t kLargestSpriteFile = kSpriteHeader + 65535;
constexpr std::size_t kLargestTextFile = 64 * 1024;

struct Channel {
  enum class State { Closed, Reading, Writing } state = State::Closed;
  std::optional<ItemReader> reader;
  std::string target;   // the file being written, replaced at close
  std::string written;  // what has been written to it so far
};

Channel channel;

// DOS matches file names without regard to letter case; so does every file the programs read.
std::string ExistingName(const Text& name) {
  if (name.find('/') != Text::npos) return name;
  return vpc::FindInCurrentDirectory(name).value_or(name);
}

// Only a regular file is read, and at most `limit` bytes of it: a FIFO or a device of that name counts as no
// file at all. Opened without blocking, so that a FIFO cannot hold the program up.
std::optional<std::string> ReadWholeFile(const Text& name, std::size_t limit) {
  int fd = open(ExistingName(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return std::nullopt;
  }
  std::string bytes(std::min(static_cast<std::size_t>(info.st_size), limit), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  close(fd);
  bytes.resize(done);
  return bytes;
}

// Replaces `target` by `bytes` in one step: a new file in the same directory, renamed over the old one. So the
// file is always either the old one or the new one, whole, whoever reads it meanwhile and whatever stops the
// program; a link of that name is replaced, not the file it points to.
bool ReplaceFile(const std::string& target, const std::string& bytes) {
  std::string temporary = target + "." + std::to_string(getpid()) + ".new";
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
  if (close(fd) != 0) whole = false;
  if (!whole || std::rename(temporary.c_str(), target.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

void OpenFile(const Text& name, FileMode mode) {
  detail::Operate(vpc::cost::kFileOpen);
  if (channel.state != Channel::State::Closed) QUIMBO_FAIL("File already open");
  if (mode == FileMode::Reading) {
    std::optional<std::string> bytes = ReadWholeFile(name, kLargestTextFile);
    if (!bytes) QUIMBO_FAIL("File not found");
    channel.reader.emplace(std::move(*bytes));
    channel.state = Channel::State::Reading;
  } else {
    // The file is written whole at close; a directory that takes no new file is refused now.
    channel.target = ExistingName(name);
    std::string directory = channel.target.substr(0, channel.target.find_last_of('/') + 1);
    if (access(directory.empty() ? "." : directory.c_str(), W_OK) != 0) QUIMBO_FAIL("Path/File access error");
    channel.written.clear();
    channel.state = Channel::State::Writing;
  }
}

Text ReadItem() {
  detail::Operate(vpc::cost::kFileItem);
  if (channel.state == Channel::State::Closed) QUIMBO_FAIL("Bad file name or number");
  if (channel.state != Channel::State::Reading) QUIMBO_FAIL("Bad file mode");
  std::optional<Text> item = channel.reader->Next();
  if (!item) QUIMBO_FAIL("Input past end of file");
  return *item;
}

void WriteLine(const Text& text) {
  detail::Operate(vpc::cost::kFileItem);
  if (channel.state == Channel::State::Closed) QUIMBO_FAIL("Bad file name or number");
  if (channel.state != Channel::State::Writing) QUIMBO_FAIL("Bad file mode");
  channel.written += text;
  channel.written += "\r\n";
}

Integer AtEndOfFile() {
  detail::Operate(vpc::cost::kFileItem);
  if (channel.state == Channel::State::Closed) QUIMBO_FAIL("Bad file name or number");
  if (channel.state != Channel::State::Reading) QUIMBO_FAIL("Bad file mode");
  return channel.reader->AtEnd() ? -1 : 0;
}

void CloseFiles() {
  detail::Operate(vpc::cost::kFileOpen);
  if (channel.state == Channel::State::Writing) {
    channel.state = Channel::State::Closed;
    // A failed write leaves the old file: say so rather than carry on as if the settings were saved.
    if (!ReplaceFile(channel.target, channel.written)) QUIMBO_FAIL("Disk full");
  }
  channel.reader.reset();
  channel.state = Channel::State::Closed;
}

void LoadImageFile(const Text& name, ImageTable& table, long position) {
  detail::Operate(vpc::cost::kFileOpen);
  std::optional<std::string> bytes = ReadWholeFile(name, kLargestSpriteFile);
  if (!bytes) QUIMBO_FAIL("File not found");
  if (bytes->size() < kSpriteHeader) QUIMBO_FAIL("Bad file mode");
  auto length =
      static_cast<std::size_t>(static_cast<unsigned char>((*bytes)[5]) | static_cast<unsigned char>((*bytes)[6]) << 8);
  detail::Operate(vpc::cost::kFileByte * length);
  if (bytes->size() < kSpriteHeader + length) QUIMBO_FAIL("Bad file mode");
  // Nothing is ever written past the table, whatever the header announces.
  if (position < 0 || static_cast<std::size_t>(position) + length > table.size()) {
    QUIMBO_FAIL("Subscript out of range");
  }
  std::copy_n(bytes->data() + kSpriteHeader, length, table.data() + position);
}

}  // namespace quimbo
