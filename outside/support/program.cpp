/*
 * Formats errors and times, and ends the program, recording the end before it exits.
 */
#include "support/program.hpp"

#include <cstdio>
#include <cstdlib>

#include "pc/session.hpp"

namespace outside {

void ReportError(std::string_view utf8) {
  std::fprintf(stderr, "%s: %.*s\n", vpc::RunName().c_str(), static_cast<int>(utf8.size()), utf8.data());
}

std::string Seconds(std::uint64_t ns) {
  char text[32];
  // The division cuts off rather than rounds: 2,345,678,901 ns gives "2.345678", with leading
  // zeros kept in the fraction.
  std::snprintf(text, sizeof text, "%llu.%06llu", static_cast<unsigned long long>(ns / 1'000'000'000),
                static_cast<unsigned long long>(ns % 1'000'000'000 / 1000));
  return text;
}

void Finish(int code) {
  vpc::RecordEnd(code);
  std::fflush(nullptr);
  std::exit(code);
}

}  // namespace outside
