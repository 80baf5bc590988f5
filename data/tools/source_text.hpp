// Line-by-line reading of the data tools' text sources, with file:line error messages.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace datatools {

// what() reads "<file>:<line>: <message>".
class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& file, int line, const std::string& message);
  int line() const { return line_; }

 private:
  int line_;
};

struct Token {
  std::string text;
  bool quoted = false;  // written as "..." (with \" and \\ as escapes)
};

class SourceLines {
 public:
  SourceLines(std::string name, std::string_view text);

  // Moves to the next line; false after the last one.
  bool Next();
  int Number() const { return number_; }
  const std::string& Name() const { return name_; }

  // The line without its line end, and without surrounding blanks.
  std::string_view Line() const { return line_; }
  std::string_view Trimmed() const;
  // Blank, or a comment: '#' as the first character that is not blank.
  bool Skippable() const;
  // The line split at blanks; quoted strings are single tokens.
  std::vector<Token> Tokens() const;

  [[noreturn]] void Fail(const std::string& message) const;

 private:
  std::string name_;
  std::string_view text_;
  std::size_t next_ = 0;
  std::string_view line_;
  int number_ = 0;
};

// A whole number in lo..hi, decimal or 0x-prefixed hexadecimal; `what` names it in the error.
int ParseNumber(const Token& token, int lo, int hi, const std::string& what, const SourceLines& at);

}  // namespace datatools
