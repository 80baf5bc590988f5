#include "setup/settings.hpp"

#include <algorithm>

namespace outside {
namespace {

constexpr char kEndOfText = 26;
constexpr std::size_t kLongestTag = 64;

// The game programs' item reader: blanks before an item are skipped; a quoted item runs to the next quote
// and may hold commas and line ends; any other item ends at a comma or at CR (with the LF behind it), and
// an LF inside it is dropped. NUL bytes are dropped everywhere; the end of text ends every item.
class Items {
 public:
  explicit Items(std::string_view text) : text_(text) {}

  std::optional<std::string> Next() {
    while (Peek() == ' ') Take();
    if (Peek() < 0) return std::nullopt;
    std::string read;
    if (Peek() == '"') {
      read += static_cast<char>(Take());
      while (Peek() >= 0 && Peek() != '"') read += static_cast<char>(Take());
      if (Peek() == '"') {
        read += static_cast<char>(Take());
        while (Peek() == ' ') Take();
        if (Peek() == ',') {
          Take();
        } else if (Peek() == '\r') {
          Take();
          if (Peek() == '\n') Take();
        }
      }
    } else {
      for (int c = Peek(); c >= 0; c = Peek()) {
        Take();
        if (c == ',') break;
        if (c == '\r') {
          if (Peek() == '\n') Take();
          break;
        }
        if (c == '\n') {
          if (Peek() == '\r') Take();
          continue;
        }
        read += static_cast<char>(c);
      }
    }
    return Trimmed(read);
  }

 private:
  int Peek() {
    while (at_ < text_.size() && text_[at_] == '\0') ++at_;
    if (at_ >= text_.size() || text_[at_] == kEndOfText) return -1;
    return static_cast<unsigned char>(text_[at_]);
  }

  int Take() {
    int c = Peek();
    ++at_;
    return c;
  }

  // Tabs and LFs at the start go; a quoted item is what stands between its quotes; trailing blanks go.
  static std::string Trimmed(std::string read) {
    read.erase(0, std::min(read.size(), read.find_first_not_of("\t\n")));
    if (!read.empty() && read[0] == '"') {
      std::size_t close = read.find('"', 1);
      return read.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    read.erase(read.find_last_not_of(' ') + 1);
    return read;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// Printable characters only, and none that the item reader treats specially.
bool WritableTag(const std::string& tag) {
  if (tag.empty() || tag.size() > kLongestTag) return false;
  return std::all_of(tag.begin(), tag.end(), [](char c) { return c > ' ' && c < 127 && c != '"' && c != ','; });
}

}  // namespace

Settings ReadSettings(std::string_view text) {
  Settings settings;
  Items items(text);
  settings.soundFlag = items.Next();
  if (!settings.soundFlag) return settings;
  std::optional<std::string> tag = items.Next();
  if (tag && WritableTag(*tag)) settings.levelTag = *tag;
  return settings;
}

std::string SettingsText(std::string_view soundFlag, std::string_view levelTag) {
  return std::string(soundFlag) + "\r\n" + std::string(levelTag) + "\r\n";
}

}  // namespace outside
