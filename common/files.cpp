#include "files.hpp"

#include <unistd.h>

#include <algorithm>

#include "pc/costs.hpp"
#include "pc/file_names.hpp"
#include "pc/regular_file.hpp"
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

// A FIFO or a device of that name counts as no file at all.
std::optional<std::string> ReadWholeFile(const Text& name, std::size_t limit) {
  auto file = vpc::ReadRegularFile(ExistingName(name), limit);
  if (!file) return std::nullopt;
  return std::move(file->bytes);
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
    if (!vpc::ReplaceRegularFile(channel.target, channel.written)) QUIMBO_FAIL("Disk full");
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
