#include "item_reader.hpp"

namespace quimbo {
namespace {

constexpr int kEndOfText = 26;

}  // namespace

int ItemReader::Peek() const {
  std::size_t p = position_;
  while (p < data_.size() && data_[p] == '\0') ++p;
  // An end-of-text character is never taken, so it ends every later read too.
  if (p >= data_.size() || data_[p] == kEndOfText) return -1;
  return static_cast<unsigned char>(data_[p]);
}

void ItemReader::Take() {
  while (position_ < data_.size() && data_[position_] == '\0') ++position_;
  ++position_;
}

bool ItemReader::AtEnd() const { return Peek() < 0; }

std::optional<std::string> ItemReader::Next() {
  while (Peek() == ' ') Take();
  if (Peek() < 0) return std::nullopt;
  std::string read;
  if (Peek() == '"') {
    read += '"';
    Take();
    while (Peek() >= 0 && Peek() != '"') {
      read += static_cast<char>(Peek());
      Take();
    }
    if (Peek() == '"') {
      read += '"';
      Take();
      while (Peek() == ' ') Take();
      if (Peek() == ',') {
        Take();
      } else if (Peek() == '\r') {
        Take();
        if (Peek() == '\n') Take();
      }
    }
  } else {
    for (;;) {
      int c = Peek();
      if (c < 0) break;
      Take();
      if (c == ',') break;
      if (c == '\r') {
        if (Peek() == '\n') Take();
        break;
      }
      if (c == '\n') {
        // A line feed inside an item is dropped, and so is a carriage return right behind it.
        if (Peek() == '\r') Take();
        continue;
      }
      read += static_cast<char>(c);
    }
  }
  // Trimming: tabs and line feeds at the start go; a quoted item is what stands between its quotes.
  std::size_t start = read.find_first_not_of("\t\n");
  read.erase(0, start == std::string::npos ? read.size() : start);
  if (!read.empty() && read[0] == '"') {
    std::size_t close = read.find('"', 1);
    return read.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  }
  read.erase(read.find_last_not_of(' ') + 1);
  return read;
}

}  // namespace quimbo
