#include "journal.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "clock.hpp"
#include "cp437.hpp"

namespace vpc {
namespace {

int OpenJournal() {
  const char* path = std::getenv("VPC_JOURNAL");
  if (path == nullptr || *path == '\0') return -1;
  int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) std::fprintf(stderr, "cannot open the journal %s\n", path);
  return fd;
}

}  // namespace

void Journal(std::string_view event) {
  static const int fd = OpenJournal();
  if (fd < 0) return;
  std::uint64_t ns = SessionNs();
  char stamp[32];
  int length = std::snprintf(stamp, sizeof stamp, "%llu.%06llu ", static_cast<unsigned long long>(ns / 1'000'000'000),
                             static_cast<unsigned long long>(ns % 1'000'000'000 / 1000));
  std::string line(stamp, static_cast<std::size_t>(length));
  line += event;
  line += '\n';
  // One write per line, so the lines of the programs of a session never interleave.
  if (write(fd, line.data(), line.size()) < 0) {
    // A journal that cannot be written must not stop the game.
  }
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  // Control characters are written as escapes, so that a text can never start a line of its own.
  for (char c : cp437::ToUtf8(text)) {
    auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", code);
      out += escape;
      continue;
    }
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace vpc
