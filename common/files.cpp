#include "files.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "pc/costs.hpp"
#include "pc/file_names.hpp"
#include "state.hpp"

namespace quimbo {
namespace {

constexpr std::size_t kSpriteHeader = 7;

struct Channel {
  enum class State { Closed, Reading, Writing } state = State::Closed;
  std::optional<ItemReader> reader;
  std::ofstream writer;
};

Channel channel;

// DOS matches file names without regard to letter case; so does every file the programs read.
std::string ExistingName(const Text& name) {
  if (name.find('/') != Text::npos) return name;
  return vpc::FindInCurrentDirectory(name).value_or(name);
}

std::optional<std::string> ReadWholeFile(const Text& name) {
  std::ifstream file(ExistingName(name), std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace

void OpenFile(const Text& name, FileMode mode) {
  detail::Operate(vpc::cost::kFileOpen);
  if (channel.state != Channel::State::Closed) QUIMBO_FAIL("File already open");
  if (mode == FileMode::Reading) {
    std::optional<std::string> bytes = ReadWholeFile(name);
    if (!bytes) QUIMBO_FAIL("File not found");
    channel.reader.emplace(std::move(*bytes));
    channel.state = Channel::State::Reading;
  } else {
    channel.writer.open(ExistingName(name), std::ios::binary | std::ios::trunc);
    if (!channel.writer) QUIMBO_FAIL("Path/File access error");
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
  channel.writer << text << "\r\n";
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
    channel.writer.close();
    // A failed write would lose the settings: say so rather than carry on as if they were saved.
    if (!channel.writer) {
      channel.state = Channel::State::Closed;
      QUIMBO_FAIL("Disk full");
    }
  }
  channel.reader.reset();
  channel.state = Channel::State::Closed;
}

void LoadImageFile(const Text& name, ImageTable& table, long position) {
  detail::Operate(vpc::cost::kFileOpen);
  std::optional<std::string> bytes = ReadWholeFile(name);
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
