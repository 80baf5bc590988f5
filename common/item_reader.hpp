// Items of a text file as the game programs read them: the settings file and the palette file. Kept apart
// from the platform, so that the outside programs read the settings by the very same rules.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace quimbo {

// Reading items out of a text: blanks before an item are skipped; an item in double quotes runs to the
// closing quote, any other to the next comma or line end. The reader remembers where the next item starts.
class ItemReader {
 public:
  explicit ItemReader(std::string data) : data_(std::move(data)) {}

  // The next item, or nothing when the text ends before an item starts.
  std::optional<std::string> Next();

  // True when no further character can be read: the end, or an end-of-text character (26).
  bool AtEnd() const;

 private:
  int Peek() const;  // the next character, NULs skipped; -1 at the end of the text
  void Take();
  std::string data_;
  std::size_t position_ = 0;
};

}  // namespace quimbo
