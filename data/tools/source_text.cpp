/*
 * Steps through a text buffer one line at a time and offers the current line trimmed or split into
 * tokens. Next sets the line and number that the other methods read, so it must be called first.
 * ParseNumber takes the reader along with the token so that its errors carry the current line
 * number.
 */
#include "source_text.hpp"

#include <charconv>

namespace datatools {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

SourceError::SourceError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), line_(line) {}

// Only a view of the text is kept: the caller's buffer must outlive the reader and the views it
// hands out.
SourceLines::SourceLines(std::string name, std::string_view text) : name_(std::move(name)), text_(text) {}

bool SourceLines::Next() {
  // At the end the last line and its number stay set, so an error raised then still names the last
  // line.
  if (next_ >= text_.size()) return false;
  std::size_t end = text_.find('\n', next_);
  if (end == std::string_view::npos) end = text_.size();
  line_ = text_.substr(next_, end - next_);
  if (!line_.empty() && line_.back() == '\r') line_.remove_suffix(1);
  // Without a final line feed this becomes size + 1, which the >= test above also catches. "a\n"
  // gives one line, with no empty one after it.
  next_ = end + 1;
  ++number_;
  return true;
}

std::string_view SourceLines::Trimmed() const {
  std::string_view s = line_;
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

bool SourceLines::Skippable() const {
  const std::string_view s = Trimmed();
  return s.empty() || s.front() == '#';
}

std::vector<Token> SourceLines::Tokens() const {
  std::vector<Token> tokens;
  const std::string_view s = line_;
  std::size_t i = 0;
  while (i < s.size()) {
    if (Blank(s[i])) {
      ++i;
      continue;
    }
    Token token;
    if (s[i] == '"') {
      token.quoted = true;
      for (++i;; ++i) {
        if (i >= s.size()) Fail("unterminated string");
        if (s[i] == '"') break;
        if (s[i] == '\\') {
          if (i + 1 >= s.size() || (s[i + 1] != '"' && s[i + 1] != '\\')) Fail("only \\\" and \\\\ may follow \\");
          ++i;
        }
        token.text += s[i];
      }
      ++i;
      if (i < s.size() && !Blank(s[i])) Fail("blank expected after string");
    } else {
      while (i < s.size() && !Blank(s[i])) token.text += s[i++];
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

void SourceLines::Fail(const std::string& message) const { throw SourceError(name_, number_, message); }

int ParseNumber(const Token& token, int lo, int hi, const std::string& what, const SourceLines& at) {
  std::string_view s = token.text;
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    base = 16;
  }
  long value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, base);
  // Comparing end rejects trailing characters: "12x" stops at the x, and a bare "0x" is read as
  // decimal and stops there too.
  if (token.quoted || s.empty() || error != std::errc() || end != s.data() + s.size()) {
    at.Fail(what + " must be a number, not '" + token.text + "'");
  }
  if (value < lo || value > hi) {
    at.Fail(what + " " + token.text + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
  }
  return static_cast<int>(value);
}

}  // namespace datatools
